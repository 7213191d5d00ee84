/*
 * Converts between UTF-8 and UTF-16 through ICU in two passes: one without a buffer to measure the
 * output, one to fill a string of exactly that size.
 */
#include "base/text.h"

#include <unicode/ustring.h>
#include <unicode/utf16.h>

// The scan has no bound, so `text` must be non-null and terminated.
std::size_t TextLength(const char16_t* text) {
  std::size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8) {
  if (utf8.empty()) return std::u16string();
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = 0;
  u_strFromUTF8(nullptr, 0, &needed, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  // With no room given, overflow is the normal outcome of measuring.
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  std::u16string result(static_cast<std::size_t>(needed), u'\0');
  // ICU returns at once on a failing status, so the overflow must be cleared first.
  status = U_ZERO_ERROR;
  u_strFromUTF8(result.data(), needed, nullptr, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  return result;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  if (utf16.empty()) return {};
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = 0;
  const auto length = static_cast<int32_t>(utf16.size());
  u_strToUTF8WithSub(nullptr, 0, &needed, utf16.data(), length, 0xFFFD, nullptr, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
  std::string result(static_cast<std::size_t>(needed), '\0');
  status = U_ZERO_ERROR;
  u_strToUTF8WithSub(result.data(), needed, nullptr, utf16.data(), length, 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) return {};
  return result;
}

std::u16string AsciiToUtf16(std::string_view ascii) {
  // Widens byte by byte without decoding, so only ASCII input keeps its meaning.
  return std::u16string(ascii.begin(), ascii.end());
}
