/*
 * Turns raw XML text into UTF-16, replacing the five predefined entities and the decimal or
 * hexadecimal character references. DecodeXmlText looks for each "&", has ReadReference measure
 * and evaluate what starts there, and converts the literal stretches between references through
 * LenientUtf16. Anything that does not parse as a reference stays in the text as written, without
 * a fault. References to characters that cannot be kept are replaced or dropped, and each adds a
 * message to the caller's list, which is appended to and not cleared.
 */
#include "host/import/xml_references.h"

#include <algorithm>
#include <utility>

#include "host/import/import_text.h"

namespace host {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kBeyondUnicode = 0x110000;
// A reference is searched for its ";" this far only, so that a text of many
// "&" without one is still read in one pass.
constexpr std::size_t kLongestReference = 32;

struct Reference {
  std::size_t length = 0;  // from "&" to ";", both included; 0: no reference
  char32_t value = 0;      // at most kBeyondUnicode
  bool numeric = false;
};

int DigitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (!hex) return -1;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The reference `text` begins with ("&..."), if it is one.
Reference ReadReference(std::string_view text) {
  const auto end = text.substr(0, kLongestReference).find(';');
  if (end == std::string_view::npos) return {};
  const std::string_view body = text.substr(1, end - 1);
  static constexpr std::pair<std::string_view, char32_t> kEntities[] = {
      {"lt", U'<'}, {"gt", U'>'}, {"amp", U'&'}, {"apos", U'\''}, {"quot", U'"'}};
  for (const auto& [name, character] : kEntities)
    if (body == name) return {end + 1, character, false};
  if (body.size() < 2 || body[0] != '#') return {};
  const bool hex = body[1] == 'x' || body[1] == 'X';
  // Skips "#x" or "#" alone: "#x41" leaves "41", read in base 16 as 65.
  const std::string_view digits = body.substr(hex ? 2 : 1);
  if (digits.empty()) return {};
  char32_t value = 0;
  for (char c : digits) {
    const int digit = DigitValue(c, hex);
    if (digit < 0) return {};
    // Clamped at every digit, so a long number cannot wrap round to a valid character: from
    // 0x110000 even one more hex digit fits in 32 bits, and the result is cut back to 0x110000.
    value = std::min<char32_t>(value * (hex ? 16 : 10) + static_cast<char32_t>(digit), kBeyondUnicode);
  }
  return {end + 1, value, true};
}

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendCodePoint(std::u16string& text, char32_t c) {
  if (c < 0x10000) {
    text.push_back(static_cast<char16_t>(c));
    return;
  }
  // For example U+1F600 leaves 0xF600, whose upper bits 0x3D and lower ten bits 0x200 give D83D
  // DE00.
  c -= 0x10000;
  text.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
  text.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

std::string Quoted(std::string_view written) { return "\"" + std::string(written) + "\""; }

}  // namespace

std::u16string DecodeXmlText(std::string_view raw, std::vector<std::string>& faults) {
  std::u16string text;
  std::size_t literalStart = 0;
  auto takeLiteral = [&](std::size_t end) {
    if (end > literalStart) text += LenientUtf16(raw.substr(literalStart, end - literalStart));
  };
  std::size_t at = 0;
  while ((at = raw.find('&', at)) != std::string_view::npos) {
    const Reference reference = ReadReference(raw.substr(at));
    if (reference.length == 0) {
      // literalStart stays put, so this "&" goes out with the literal text around it.
      ++at;
      continue;
    }
    takeLiteral(at);
    std::size_t next = at + reference.length;
    const std::string_view written = raw.substr(at, reference.length);
    const char32_t c = reference.value;
    if (IsHighSurrogate(c) && reference.numeric) {
      // A pair may be written as two adjacent references: "&#xD83D;&#xDE00;" becomes U+1F600. If
      // the second is no low surrogate, next is not moved, and it is read by itself in the next
      // round.
      const Reference low = next < raw.size() && raw[next] == '&' ? ReadReference(raw.substr(next)) : Reference{};
      if (low.numeric && IsLowSurrogate(low.value)) {
        AppendCodePoint(text, 0x10000 + ((c - 0xD800) << 10) + (low.value - 0xDC00));
        next += low.length;
      } else {
        text.push_back(kReplacement);
        faults.push_back(Quoted(written) + " is a lone surrogate, kept as U+FFFD");
      }
    } else if (IsLowSurrogate(c) && reference.numeric) {
      text.push_back(kReplacement);
      faults.push_back(Quoted(written) + " is a lone surrogate, kept as U+FFFD");
    } else if (c == 0) {
      faults.push_back(Quoted(written) + " is a NUL character, dropped");
    } else if (c >= kBeyondUnicode) {
      text.push_back(kReplacement);
      faults.push_back(Quoted(written) + " is beyond U+10FFFF, kept as U+FFFD");
    } else {
      AppendCodePoint(text, c);
    }
    // Resuming after the reference keeps its result from being decoded again: "&amp;lt;" gives
    // "&lt;", not "<".
    literalStart = at = next;
  }
  takeLiteral(raw.size());
  return text;
}

}  // namespace host
