/*
 * Converts whole strings between UTF-8 and UTF-16 one code point at a time, refusing ill-formed
 * UTF-8 but replacing lone surrogates.
 */
#include "base/text.h"

// ICU's macros only (no library): they read and write UTF-8 and UTF-16 as
// ICU's own conversions do, ill-formed UTF-8 included.
#include <unicode/utf16.h>
#include <unicode/utf8.h>

std::size_t TextLength(const char16_t* text) {
  std::size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8) {
  std::u16string result;
  // Enough for the whole result, since no character has more units than bytes: four bytes make two
  // units.
  result.reserve(utf8.size());
  const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
  const int64_t length = static_cast<int64_t>(utf8.size());
  for (int64_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) return std::nullopt;
    if (U_IS_BMP(c)) {
      result.push_back(static_cast<char16_t>(c));
    } else {
      result.push_back(U16_LEAD(c));
      result.push_back(U16_TRAIL(c));
    }
  }
  return result;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string result;
  result.reserve(utf16.size());
  const int64_t length = static_cast<int64_t>(utf16.size());
  for (int64_t i = 0; i < length;) {
    UChar32 c = 0;
    U16_NEXT(utf16.data(), i, length, c);
    // U8_APPEND_UNSAFE checks nothing, so a surrogate left in c would become three bytes that
    // Utf8ToUtf16 refuses.
    if (U_IS_SURROGATE(c)) c = 0xFFFD;  // a unit of no pair
    uint8_t bytes[U8_MAX_LENGTH];
    int32_t written = 0;
    U8_APPEND_UNSAFE(bytes, written, c);
    result.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(written));
  }
  return result;
}

// Widens each char without decoding, so bytes must be below 0x80: where char is signed, 0xE9 would
// become 0xFFE9.
std::u16string AsciiToUtf16(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }
