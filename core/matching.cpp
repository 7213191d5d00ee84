#include "core/matching.h"

#include <array>
#include <cstdint>

#include "base/host_name_units.h"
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
// from there on, over the units a reader (stored_utf8::Units,
// host_name::Units) makes of its bytes. Only the ASCII bytes `starts` stops
// at can start a match among the ASCII ones, so runs of other ASCII bytes
// are passed over without being decoded.
template <typename Units, typename Fold>
bool ContainsUnits(Units text, const char16_t* query, std::size_t length, const Fold& fold,
                   const ascii_skip::StopBytes& starts) {
  const char16_t first = query[0];
  for (;;) {
    text.SkipAsciiExcept(starts);
    char16_t unit;
    if (!text.Next(unit) || unit == 0) return false;
    if (fold(unit) != first) continue;
    Units ahead = text;
    std::size_t j = 1;
    while (j < length && ahead.Next(unit) && unit != 0 && fold(unit) == query[j]) ++j;
    if (j == length) return true;
  }
}

// The stops at the ASCII bytes whose unit (`unitOf`) folds to `first` (0,
// the end of a text, stands for none). The fold changes no ASCII unit but
// a-z, to A-Z, and no escape unit, so such a byte is `first` itself, its
// other case, or the byte an escape unit `first` stands for: two at most.
template <typename UnitOf, typename Fold>
ascii_skip::StopBytes FindAsciiStarts(char16_t first, const UnitOf& unitOf, const Fold& fold) {
  unsigned char found[2] = {0, 0};
  int count = 0;
  for (const char16_t byte :
       {first, static_cast<char16_t>(first ^ 0x20), static_cast<char16_t>(first - host_name::kByteEscape)})
    if (byte != 0 && byte < 0x80 && fold(unitOf(static_cast<unsigned char>(byte))) == first)
      found[count++] = static_cast<unsigned char>(byte);
  return ascii_skip::StopBytes(found[0], found[1]);
}

// The fold of the in-place tests.
const UnitFold& StoredFold() {
  static const UnitFold unitFold;
  return unitFold;
}

char16_t AsIs(char16_t unit) { return unit; }

template <typename UnitOf>
ascii_skip::StopBytes QueryStarts(const char16_t* query, std::size_t length, const UnitFold* fold,
                                  const UnitOf& unitOf) {
  if (length == 0) return ascii_skip::StopBytes(0, 0);
  return fold ? FindAsciiStarts(query[0], unitOf, *fold) : FindAsciiStarts(query[0], unitOf, AsIs);
}

// `fold` is held by the query, so a test finds it without a call.
template <typename Units>
bool FoldedOrNotIn(Units text, const char16_t* query, std::size_t length, const UnitFold* fold,
                   const ascii_skip::StopBytes& starts) {
  if (query == nullptr) return false;
  if (length == 0) return true;
  if (!fold) return ContainsUnits(text, query, length, AsIs, starts);
  return ContainsUnits(text, query, length, *fold, starts);
}

}  // namespace

StoredTextQuery::StoredTextQuery(const char16_t* query, bool fold)
    : query_(query), length_(query == nullptr ? 0 : TextLength(query)), fold_(fold ? &StoredFold() : nullptr) {
  if (query != nullptr) starts_ = QueryStarts(query, length_, fold_, [](unsigned char byte) { return char16_t{byte}; });
}

bool StoredTextQuery::FoundIn(std::span<const unsigned char> utf8, std::size_t unitLimit) const {
  return FoldedOrNotIn(stored_utf8::Units(utf8, unitLimit), query_, length_, fold_, starts_);
}

ListedNameQuery::ListedNameQuery(const char16_t* query, bool fold)
    : query_(query), length_(query == nullptr ? 0 : TextLength(query)), fold_(fold ? &StoredFold() : nullptr) {
  if (query != nullptr) starts_ = QueryStarts(query, length_, fold_, host_name::AsciiUnit);
}

bool ListedNameQuery::FoundIn(std::span<const unsigned char> hostName) const {
  return FoldedOrNotIn(host_name::Units(hostName), query_, length_, fold_, starts_);
}

bool ContainsStoredText(std::span<const unsigned char> utf8, std::size_t unitLimit, const char16_t* query, bool fold) {
  return StoredTextQuery(query, fold).FoundIn(utf8, unitLimit);
}
