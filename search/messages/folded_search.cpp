/*
 * Tests whether a query occurs in a text, folding each unit only as it is compared, so the text
 * itself is never changed. The 16-bit test walks unit by unit to the terminating zero, while the
 * byte test jumps between the places where a match could start. The query is compared as given, so
 * with `fold` set it must already be upper case.
 */
#include "search/messages/folded_search.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "base/text.h"
#include "platform/text_case.h"

namespace {

// CharUpperUnit of the units 0 to 255, which are all a MIME text holds.
class LowUnitFold {
 public:
  LowUnitFold() {
    for (std::size_t unit = 0; unit < upper_.size(); ++unit) upper_[unit] = CharUpperUnit(static_cast<char16_t>(unit));
  }
  // Only units below 256 come from the table; higher ones are folded by a call each time.
  char16_t operator()(char16_t unit) const { return unit < upper_.size() ? upper_[unit] : CharUpperUnit(unit); }

 private:
  std::array<char16_t, 256> upper_{};
};

template <typename Fold>
bool Contains(const char16_t* text, const char16_t* query, std::size_t length, Fold fold) {
  const char16_t first = query[0];
  for (const char16_t* at = text; *at != 0; ++at) {
    if (fold(*at) != first) continue;
    // Unit 0 has already matched. The zero test keeps the comparison inside the text: "AB" against
    // the query "ABC" stops at j = 2, short of the length 3.
    std::size_t j = 1;
    while (j < length && at[j] != 0 && fold(at[j]) == query[j]) ++j;
    if (j == length) return true;
  }
  return false;
}

}  // namespace

bool ContainsFoldedText(const char16_t* text, const char16_t* query, bool fold) {
  const std::size_t length = TextLength(query);
  if (length == 0) return true;
  if (!fold) return Contains(text, query, length, [](char16_t unit) { return unit; });
  static const LowUnitFold lowUnitFold;
  return Contains(text, query, length, lowUnitFold);
}

namespace {

// The next place from `from` where one of the candidate bytes stands; each
// candidate's next occurrence is kept, so every byte is looked at by memchr
// once per candidate.
class CandidateScan {
 public:
  CandidateScan(const unsigned char* bytes, std::size_t length, const char16_t first, bool fold,
                const LowUnitFold& lowUnitFold)
      : bytes_(bytes), length_(length) {
    // Several bytes can fold to one unit: for a first unit "A", both 65 and 97 become candidates.
    // If no byte folds to it, the list stays empty and Next answers `length_` at once.
    for (unsigned unit = 1; unit < 256; ++unit) {
      const char16_t folded = fold ? lowUnitFold(static_cast<char16_t>(unit)) : static_cast<char16_t>(unit);
      if (folded == first) {
        byte_[count_] = static_cast<unsigned char>(unit);
        next_[count_] = Find(byte_[count_], 0);
        ++count_;
      }
    }
  }

  // The smallest candidate place at or after `from`; `length` when none.
  std::size_t Next(std::size_t from) {
    std::size_t best = length_;
    for (std::size_t i = 0; i < count_; ++i) {
      // A remembered place is searched again only once `from` has passed it, so `from` must not
      // decrease between calls.
      if (next_[i] < from) next_[i] = Find(byte_[i], from);
      best = std::min(best, next_[i]);
    }
    return best;
  }

 private:
  std::size_t Find(unsigned char byte, std::size_t from) const {
    if (from >= length_) return length_;
    const void* at = std::memchr(bytes_ + from, byte, length_ - from);
    return at ? static_cast<std::size_t>(static_cast<const unsigned char*>(at) - bytes_) : length_;
  }

  const unsigned char* bytes_;
  std::size_t length_;
  std::array<unsigned char, 255> byte_{};
  std::array<std::size_t, 255> next_{};
  std::size_t count_ = 0;
};

}  // namespace

bool ContainsFoldedBytes(const unsigned char* bytes, std::size_t length, const char16_t* query, bool fold) {
  const std::size_t queryLength = TextLength(query);
  if (queryLength == 0) return true;
  // Also keeps the unsigned subtraction for `last` from wrapping round.
  if (queryLength > length) return false;
  static const LowUnitFold lowUnitFold;
  const auto unit = [&](std::size_t at) { return fold ? lowUnitFold(bytes[at]) : static_cast<char16_t>(bytes[at]); };
  CandidateScan scan(bytes, length, query[0], fold, lowUnitFold);
  const std::size_t last = length - queryLength;  // the last place a match can start
  // With 10 bytes and a query of 3, `last` is 7, so at + j reaches 9 at most. When no candidate is
  // left, Next gives 10 and the loop ends.
  for (std::size_t at = scan.Next(0); at <= last; at = scan.Next(at + 1)) {
    std::size_t j = 1;
    while (j < queryLength && unit(at + j) == query[j]) ++j;
    if (j == queryLength) return true;
  }
  return false;
}
