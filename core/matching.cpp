#include "core/matching.h"

#include <array>
#include <cstdint>
#include <tuple>
#include <utility>

#include "base/stored_utf8.h"
#include "base/text.h"
#include "platform/text_case.h"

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

namespace matching_detail {

// CharUpperUnit of the units 0 to 255 from a table, the rest as it maps them.
class UnitFold {
 public:
  UnitFold() {
    for (std::size_t unit = 0; unit < low_.size(); ++unit) low_[unit] = CharUpperUnit(static_cast<char16_t>(unit));
  }
  char16_t operator()(char16_t unit) const { return unit < low_.size() ? low_[unit] : CharUpperUnit(unit); }

 private:
  std::array<char16_t, 256> low_{};
};

}  // namespace matching_detail

namespace {

using matching_detail::UnitFold;

// Every place a unit that folds to the query's first one stands, compared
// from there on. Only the ASCII bytes `a` and `b` can start a match among
// the plain ASCII ones, so runs of other ASCII bytes are passed over
// without being decoded.
template <typename Fold>
bool ContainsStored(stored_utf8::Units text, const char16_t* query, std::size_t length, const Fold& fold,
                    unsigned char a, unsigned char b) {
  const char16_t first = query[0];
  for (;;) {
    text.SkipAsciiExcept(a, b);
    char16_t unit;
    if (!text.Next(unit) || unit == 0) return false;
    if (fold(unit) != first) continue;
    stored_utf8::Units ahead = text;
    std::size_t j = 1;
    while (j < length && ahead.Next(unit) && unit != 0 && fold(unit) == query[j]) ++j;
    if (j == length) return true;
  }
}

// The ASCII bytes that fold to `first`: itself and its other case, when
// they do (0, the end of a text, stands for none). The fold changes no other
// ASCII byte.
template <typename Fold>
std::pair<unsigned char, unsigned char> AsciiStarts(char16_t first, const Fold& fold) {
  unsigned char starts[2] = {0, 0};
  int count = 0;
  for (const char16_t byte : {first, static_cast<char16_t>(first ^ 0x20)})
    if (byte != 0 && byte < 0x80 && fold(byte) == first) starts[count++] = static_cast<unsigned char>(byte);
  return {starts[0], starts[1]};
}

}  // namespace

namespace {

// The fold of the stored-text tests.
const UnitFold& StoredFold() {
  static const UnitFold unitFold;
  return unitFold;
}

}  // namespace

StoredTextQuery::StoredTextQuery(const char16_t* query, bool fold)
    : query_(query), fold_(fold ? &StoredFold() : nullptr) {
  if (query == nullptr) return;
  length_ = TextLength(query);
  if (length_ == 0) return;
  std::tie(startA_, startB_) =
      fold ? AsciiStarts(query[0], *fold_) : AsciiStarts(query[0], [](char16_t unit) { return unit; });
}

bool StoredTextQuery::FoundIn(std::span<const unsigned char> utf8, std::size_t unitLimit) const {
  if (query_ == nullptr) return false;
  if (length_ == 0) return true;
  const stored_utf8::Units text(utf8, unitLimit);
  if (!fold_)
    return ContainsStored(
        text, query_, length_, [](char16_t unit) { return unit; }, startA_, startB_);
  return ContainsStored(text, query_, length_, *fold_, startA_, startB_);
}

bool ContainsStoredText(std::span<const unsigned char> utf8, std::size_t unitLimit, const char16_t* query, bool fold) {
  return StoredTextQuery(query, fold).FoundIn(utf8, unitLimit);
}
