/*
 * Brings text of uncertain encoding to UTF-8 or UTF-16, folds ASCII case, hashes bytes into keys
 * and quotes excerpts for messages. LenientUtf16() tries the cheap and strict readings first and
 * goes through CharsetToUtf8() only when they fail.
 */
#include "host/import/import_text.h"

#include <sodium.h>
#include <unicode/ucnv.h>

#include "base/text.h"

namespace host {

bool IsAscii(std::string_view bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::optional<std::string> CharsetToUtf8(std::string_view bytes, std::string_view charset) {
  const std::string name = charset.empty() ? std::string() : AsciiLower(charset);
  if (name.empty() || name == "utf-8" || name == "utf8" || name == "us-ascii" || name == "ascii") {
    if (IsAscii(bytes) || Utf8ToUtf16(bytes)) return std::string(bytes);
    // Ends after one step: the recursive call names a charset that goes to the converter below.
    return CharsetToUtf8(bytes, "windows-1252");
  }
  if (bytes.empty()) return std::string();
  UErrorCode status = U_ZERO_ERROR;
  // A first pass without an output buffer only measures, so the overflow status is the expected
  // result here; the second pass fills a buffer of exactly that size.
  const int32_t needed =
      ucnv_convert("UTF-8", name.c_str(), nullptr, 0, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  std::string out(static_cast<std::size_t>(needed), '\0');
  status = U_ZERO_ERROR;
  ucnv_convert("UTF-8", name.c_str(), out.data(), needed, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) return std::nullopt;
  return out;
}

std::u16string LenientUtf16(std::string_view bytes) {
  if (IsAscii(bytes)) return std::u16string(bytes.begin(), bytes.end());
  if (auto text = Utf8ToUtf16(bytes)) return std::move(*text);
  if (auto converted = CharsetToUtf8(bytes, "windows-1252"))
    if (auto text = Utf8ToUtf16(*converted)) return std::move(*text);
  // Last resort: each byte becomes the code unit of the same value, so there is a result for any
  // input.
  std::u16string latin1;
  for (unsigned char c : bytes) latin1.push_back(c);
  return latin1;
}

std::string ContentKey(std::string_view bytes) {
  unsigned char hash[16];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr, 0);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string key = "content:";
  for (unsigned char b : hash) {
    // High half first: the byte 0xA7 adds "a7", and the 16 bytes give 32 digits.
    key += kDigits[b >> 4];
    key += kDigits[b & 15];
  }
  return key;
}

std::string AsciiUpper(std::string_view text) {
  std::string upper;
  AssignAsciiUpper(upper, text);
  return upper;
}

std::string AsciiLower(std::string_view text) {
  std::string lower;
  AssignAsciiLower(lower, text);
  return lower;
}

std::string QuotedExcerpt(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::size_t end = text.size();
  // The cut backs up while it would land on a continuation byte: a three-byte character starting
  // at byte 39 is left out whole, and 39 bytes are shown.
  if (end > kShown) {
    end = kShown;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  std::string quoted = "\"";
  for (const char c : text.substr(0, end)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      constexpr char kHex[] = "0123456789abcdef";
      quoted += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
    } else {
      quoted += c;
    }
  }
  return quoted + (end < text.size() ? "...\"" : "\"");
}

}  // namespace host
