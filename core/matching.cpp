#include "core/matching.h"

#include <cstdint>

#include "base/text.h"

int EndsWith(const char16_t* text, const char16_t* suffix) {
  const std::size_t n = TextLength(text);
  const std::size_t m = TextLength(suffix);
  if (n == 0 || m == 0 || m > n) return 0;
  for (std::size_t k = 0; k < m; ++k) {
    if (text[n - 1 - k] != suffix[m - 1 - k]) return 0;
  }
  return 1;
}

// The plain scan: every start position, restarting after a partial match.
// The pattern's length and the inner counter are 16-bit as on the device;
// patterns are at most 29 units, far below that range.
int FindText(const char16_t* text, const char16_t* pattern) {
  if (text == nullptr || pattern == nullptr) return 1;
  const int32_t n = static_cast<int32_t>(TextLength(text));
  const int16_t m = static_cast<int16_t>(TextLength(pattern));
  for (int32_t i = 0; i <= n - m; ++i) {
    int16_t j = 0;
    while (j <= m - 1 && text[i + j] == pattern[j]) ++j;
    if (j == m) return 0;
  }
  return 1;
}

int FindTextInBytes(const char* bytes, const char16_t* pattern) {
  if (bytes == nullptr || pattern == nullptr) return 1;
  int32_t n = 0;
  while (bytes[n] != 0) ++n;
  const int32_t m = static_cast<int32_t>(TextLength(pattern));
  for (int32_t i = 0; i <= n - m; ++i) {
    int32_t j = 0;
    while (j <= m - 1 && static_cast<uint8_t>(bytes[i + j]) == static_cast<uint8_t>(pattern[j] & 0xFF)) ++j;
    if (j == m) return 0;
  }
  return 1;
}
