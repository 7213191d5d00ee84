#include "search/pim/property_match.h"

#include "core/matching.h"
#include "core/options.h"
#include "platform/text_case.h"
#include "search/pim/phone_match.h"

void PrepareQuery(char16_t* query) {
  if (matchCase == 0) CharUpper(query);
}

const char16_t* PropertyMatch::WorkingCopy(std::u16string_view property) {
  work_.assign(property);
  if (matchCase == 0) CharUpper(work_.data(), work_.size());
  return work_.c_str();
}

bool PropertyMatch::ContainsText(std::u16string_view property, const char16_t* query) {
  return FindText(WorkingCopy(property), query) == 0;
}

bool PropertyMatch::ContainsPhone(std::u16string_view property, const char16_t* query) {
  return FindPhoneText(WorkingCopy(property), query) == 0;
}
