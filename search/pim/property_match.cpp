#include "search/pim/property_match.h"

#include <limits>

#include "core/matching.h"
#include "platform/text_case.h"
#include "search/pim/phone_match.h"
#include "search/pim/unit_upper.h"

void PrepareQuery(bool matchCase, char16_t* query) {
  if (!matchCase) CharUpper(query);
}

namespace {

// The property as the zero-terminated tests read it: up to its first zero unit.
std::u16string_view UpToZero(std::u16string_view text) {
  const std::size_t zero = text.find(u'\0');
  return zero == std::u16string_view::npos ? text : text.substr(0, zero);
}

template <typename Fold>
bool Contains(std::u16string_view text, std::u16string_view query, Fold fold) {
  // The sizes are unsigned, so without this test a 3-unit text and a 5-unit query would make the
  // subtraction below wrap to a huge last start.
  if (query.size() > text.size()) return false;
  const std::size_t last = text.size() - query.size();  // the last place a match can start
  for (std::size_t at = 0; at <= last; ++at) {
    // Reading query[0] needs a query that is not empty; ContainsText answers the empty one before
    // it comes here.
    if (fold(text[at]) != query[0]) continue;
    std::size_t j = 1;
    while (j < query.size() && fold(text[at + j]) == query[j]) ++j;
    if (j == query.size()) return true;
  }
  return false;
}

}  // namespace

bool PropertyMatch::ContainsText(std::u16string_view property, const char16_t* query) {
  if (query == nullptr) return false;
  const std::u16string_view pattern(query);
  if (pattern.empty()) return true;
  const std::u16string_view text = UpToZero(property);
  if (matchCase_) return Contains(text, pattern, [](char16_t unit) { return unit; });
  return Contains(text, pattern, UnitUpper::Get());
}

void PropertyMatch::Prepare(const char16_t* query) {
  prepared_.emplace(query, !matchCase_);
  preparedFor_ = query;
}

bool PropertyMatch::ContainsText(const platform::BString& property, const char16_t* query) {
  return PreparedFor(query).text.FoundIn(property.Stored(), std::numeric_limits<std::size_t>::max());
}

bool PropertyMatch::ContainsPhone(std::u16string_view property, const char16_t* query) {
  return FindPhoneTextFolded(property, query, !matchCase_) == 0;
}

bool PropertyMatch::ContainsPhone(const platform::BString& property, const char16_t* query) {
  return PreparedFor(query).phone.FoundIn(property.Stored(), std::numeric_limits<std::size_t>::max());
}
