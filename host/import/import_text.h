#pragma once
// Text helpers the importers share: charsets, a content key for items that
// bring no identifier of their own.

#include <optional>
#include <string>
#include <string_view>

namespace host {

// `bytes` in the charset named `charset` ("ISO-8859-1", "windows-1252",
// "UTF-8") as UTF-8; nothing when the charset is unknown. With no charset,
// well-formed UTF-8 stays as it is and anything else is read as
// windows-1252, the usual charset of older exports.
std::optional<std::string> CharsetToUtf8(std::string_view bytes, std::string_view charset);

// Whether every byte is ASCII. Most texts of an export are, and every
// charset named here reads them as themselves: they need no converter.
bool IsAscii(std::string_view bytes);

// UTF-8 as UTF-16, with ill-formed bytes read as windows-1252.
std::u16string LenientUtf16(std::string_view bytes);

// A key standing for the bytes of an item: the hex of a 128-bit BLAKE2b
// hash, prefixed so it cannot be taken for an identifier the item brings.
std::string ContentKey(std::string_view bytes);

// One ASCII letter in lower (upper) case; any other byte as it is.
constexpr char AsciiLowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char AsciiUpperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// `text` into `out`, whose buffer is kept, with its ASCII letters in lower
// (upper) case; other bytes unchanged.
inline void AssignAsciiLower(std::string& out, std::string_view text) {
  out.assign(text);
  for (char& c : out) c = AsciiLowerChar(c);
}
inline void AssignAsciiUpper(std::string& out, std::string_view text) {
  out.assign(text);
  for (char& c : out) c = AsciiUpperChar(c);
}

// The same as new strings.
std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);

// `text` without the blanks (space, tab, CR, LF) at its ends. Asked of
// every line and every part of one: inline, and a plain loop where
// find_first_not_of would look each byte up in the set of blanks.
inline std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t first = 0;
  std::size_t end = text.size();
  while (first < end && blank(text[first])) ++first;
  while (end > first && blank(text[end - 1])) --end;
  return text.substr(first, end - first);
}

// `text` in double quotes for a message, cut after a few dozen bytes (never
// inside a UTF-8 character) and then ending in "...". A control character
// (a line break among them) is written as \xHH, so that the excerpt stays
// on the one line that names the item.
std::string QuotedExcerpt(std::string_view text);

}  // namespace host
