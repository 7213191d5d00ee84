#include "search/pim/phone_match.h"

#include <cstdint>

#include "core/edition.h"
#include "base/text.h"

namespace {

bool IsPhoneSeparator(char16_t unit) {
  return Edition::phoneSeparators.find(unit) != std::u16string_view::npos;
}

}  // namespace

// The stripped copy's counters are 16-bit as on the device. The copy stops
// when its buffer is full, so they never exceed the buffer's width; a query
// longer than the copy cannot occur in it and is answered before any counter
// would have to hold its length.
int FindPhoneText(const char16_t* text, const char16_t* query) {
  if (text == nullptr || query == nullptr) return 1;
  if (text[0] == 0 || query[0] == 0) return 1;

  constexpr int16_t kKeep = static_cast<int16_t>(Edition::phoneStripWidth - 1);
  char16_t stripped[Edition::phoneStripWidth] = {};
  int16_t k = 0;
  for (const char16_t* unit = text; *unit != 0 && k < kKeep; ++unit) {
    if (!IsPhoneSeparator(*unit)) stripped[k++] = *unit;
  }
  stripped[k] = 0;

  const std::size_t queryLength = TextLength(query);
  if (queryLength > static_cast<std::size_t>(k)) return 1;
  const int16_t m = static_cast<int16_t>(queryLength);
  for (int16_t i = 0; i <= k - m; ++i) {
    int16_t j = 0;
    while (j <= m - 1 && stripped[i + j] == query[j]) ++j;
    if (j == m) return 0;
  }
  return 1;
}
