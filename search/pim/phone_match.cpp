#include "search/pim/phone_match.h"

#include <array>
#include <cstdint>

#include "base/stored_utf8.h"
#include "base/text.h"
#include "core/edition.h"
#include "core/matching.h"
#include "search/pim/unit_upper.h"

namespace {

// The separators below 128 (all of them, in both editions) as a table, so
// that most units are judged by one look-up rather than a search of the list.
constexpr std::array<bool, 128> kAsciiSeparators = [] {
  std::array<bool, 128> table{};
  for (char16_t unit : Edition::phoneSeparators)
    if (unit < table.size()) table[unit] = true;
  return table;
}();

bool IsPhoneSeparator(char16_t unit) {
  if (unit < kAsciiSeparators.size()) return kAsciiSeparators[unit];
  return Edition::phoneSeparators.find(unit) != std::u16string_view::npos;
}

// The stripped copy's counters are 16-bit as on the device. The copy stops
// when its buffer is full, so they never exceed the buffer's width; a query
// longer than the copy cannot occur in it and is answered before any counter
// would have to hold its length.
constexpr int16_t kKeep = static_cast<int16_t>(Edition::phoneStripWidth - 1);

class StrippedNumber {
 public:
  // Keeps `unit` unless it is a separator; false once the copy is full.
  bool Add(char16_t unit) {
    if (!IsPhoneSeparator(unit)) units_[length_++] = unit;
    return length_ < kKeep;
  }

  // 0 when `query` (not empty) occurs in the kept units, 1 when it does not.
  int Find(const char16_t* query) const {
    const std::size_t queryLength = TextLength(query);
    if (queryLength > static_cast<std::size_t>(length_)) return 1;
    const int16_t m = static_cast<int16_t>(queryLength);
    for (int16_t i = 0; i <= length_ - m; ++i) {
      int16_t j = 0;
      while (j <= m - 1 && units_[i + j] == query[j]) ++j;
      if (j == m) return 0;
    }
    return 1;
  }

 private:
  char16_t units_[Edition::phoneStripWidth] = {};
  int16_t length_ = 0;
};

}  // namespace

int FindPhoneText(const char16_t* text, const char16_t* query) {
  if (text == nullptr || query == nullptr) return 1;
  if (text[0] == 0 || query[0] == 0) return 1;
  StrippedNumber stripped;
  for (const char16_t* unit = text; *unit != 0 && stripped.Add(*unit); ++unit) {
  }
  return stripped.Find(query);
}

namespace {

// Folds and strips the units `next` hands out, up to the first zero unit.
template <typename NextUnit>
int FindFoldedUnits(NextUnit next, const char16_t* query, bool fold) {
  if (query == nullptr || query[0] == 0) return 1;
  char16_t unit;
  if (!next(unit) || unit == 0) return 1;
  const UnitUpper& upper = UnitUpper::Get();
  StrippedNumber stripped;
  do {
    if (unit == 0 || !stripped.Add(fold ? upper(unit) : unit)) break;
  } while (next(unit));
  return stripped.Find(query);
}

}  // namespace

int FindPhoneTextFolded(std::u16string_view text, const char16_t* query, bool fold) {
  std::size_t at = 0;
  return FindFoldedUnits(
      [&](char16_t& unit) {
        if (at == text.size()) return false;
        unit = text[at++];
        return true;
      },
      query, fold);
}

StoredPhoneQuery::StoredPhoneQuery(const char16_t* query, bool fold)
    : query_(query), fold_(fold), first_{query ? query[0] : char16_t{0}, 0}, firstUnit_(first_, fold) {}

bool StoredPhoneQuery::FoundIn(std::span<const unsigned char> stored, std::size_t unitLimit) const {
  // The query's first unit must be in the text for the query to be in its
  // stripped form; most numbers are ruled out by that quick scan alone.
  if (query_ == nullptr || query_[0] == 0) return false;
  if (!firstUnit_.FoundIn(stored, unitLimit)) return false;
  stored_utf8::Units units(stored, unitLimit);
  return FindFoldedUnits([&](char16_t& unit) { return units.Next(unit); }, query_, fold_) == 0;
}

int FindPhoneStoredFolded(std::span<const unsigned char> stored, std::size_t unitLimit, const char16_t* query,
                          bool fold) {
  return StoredPhoneQuery(query, fold).FoundIn(stored, unitLimit) ? 0 : 1;
}
