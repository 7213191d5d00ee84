#include "search/pim/contact_search.h"

#include "core/options.h"
#include "search/pim/pim_connection.h"
#include "search/pim/property_match.h"

namespace {

using platform::PimContact;

enum class TestKind { Text, Phone };

struct ContactProperty {
  platform::HResult (PimContact::*get)(platform::BString&) const;
  TestKind test;
};

// Every property the search reads, in reading order, which is also the
// order of the groups and of the tests within them.
constexpr ContactProperty kProperties[] = {
    // Personal information
    {&PimContact::GetFirstName, TestKind::Text},
    {&PimContact::GetLastName, TestKind::Text},
    {&PimContact::GetChildren, TestKind::Text},
    {&PimContact::GetSpouse, TestKind::Text},
    {&PimContact::GetTitle, TestKind::Text},
    {&PimContact::GetSuffix, TestKind::Text},
    // Home information
    {&PimContact::GetHomeTelephoneNumber, TestKind::Phone},
    {&PimContact::GetHome2TelephoneNumber, TestKind::Phone},
    {&PimContact::GetHomeFaxNumber, TestKind::Phone},
    {&PimContact::GetHomeAddressStreet, TestKind::Text},
    {&PimContact::GetHomeAddressCity, TestKind::Text},
    // Work information
    {&PimContact::GetCompanyName, TestKind::Text},
    {&PimContact::GetBusinessTelephoneNumber, TestKind::Phone},
    {&PimContact::GetBusiness2TelephoneNumber, TestKind::Phone},
    {&PimContact::GetBusinessFaxNumber, TestKind::Phone},
    {&PimContact::GetBusinessAddressStreet, TestKind::Text},
    {&PimContact::GetBusinessAddressCity, TestKind::Text},
    {&PimContact::GetAssistantName, TestKind::Text},
    {&PimContact::GetAssistantTelephoneNumber, TestKind::Phone},
    // Email and web page
    {&PimContact::GetEmail1Address, TestKind::Text},
    {&PimContact::GetEmail2Address, TestKind::Text},
    {&PimContact::GetWebPage, TestKind::Text},
    // Notes
    {&PimContact::GetBody, TestKind::Text},
    // Categories
    {&PimContact::GetCategories, TestKind::Text},
};
constexpr std::size_t kPropertyCount = std::size(kProperties);

// Where the kept texts are in kProperties.
constexpr std::size_t kFirstName = 0;
constexpr std::size_t kLastName = 1;
constexpr std::size_t kCompanyName = 11;
constexpr std::size_t kBusinessTelephone = 12;
constexpr std::size_t kEmail1 = 19;

struct ContactGroup {
  int32_t SearchOptions::*option;
  std::size_t first;  // its properties in kProperties
  std::size_t count;
};

constexpr ContactGroup kGroups[] = {
    {&SearchOptions::contactPersonal, 0, 6}, {&SearchOptions::contactHome, 6, 5},
    {&SearchOptions::contactWork, 11, 8},    {&SearchOptions::contactEmailWeb, 19, 3},
    {&SearchOptions::contactNotes, 22, 1},   {&SearchOptions::contactCategories, 23, 1},
};
// The groups cover kProperties in order, each property exactly once.
consteval bool GroupsCoverEveryProperty() {
  std::size_t next = 0;
  for (const auto& group : kGroups) {
    if (group.first != next) return false;
    next += group.count;
  }
  return next == kPropertyCount;
}
static_assert(GroupsCoverEveryProperty());

// Groups in order, properties in order; the first property that holds the
// query decides, so a contact matches at most once.
bool ContactMatches(const SearchOptions& options, const platform::BString (&values)[kPropertyCount],
                    const char16_t* query, PropertyMatch& match) {
  for (const auto& group : kGroups) {
    if (options.*group.option != 1) continue;
    for (std::size_t i = group.first; i < group.first + group.count; ++i) {
      const bool found = kProperties[i].test == TestKind::Phone ? match.ContainsPhone(values[i], query)
                                                                : match.ContainsText(values[i], query);
      if (found) return true;
    }
  }
  return false;
}

// The strings every contact is read into, one per property.
struct ContactStrings {
  platform::BString values[kPropertyCount];
};

}  // namespace

void SearchContacts(ContactResults& results, const SearchOptions& options, bool matchCase, char16_t* query) {
  results.count = 0;
  if (query == nullptr) return;
  PrepareQuery(matchCase, query);
  PropertyMatch match(matchCase);
  WalkPimFolder<PimContact, ContactStrings>(platform::kFolderContacts, results,
                                            [&](const PimContact& contact, int32_t position, ContactStrings& strings) {
                                              // Every property is read, whatever the options; one that cannot be
                                              // read stays empty.
                                              platform::BString(&values)[kPropertyCount] = strings.values;
                                              for (std::size_t i = 0; i < kPropertyCount; ++i) {
                                                const auto get = kProperties[i].get;
                                                if (!platform::Succeeded((contact.*get)(values[i])))
                                                  values[i] = platform::BString();
                                              }
                                              if (!ContactMatches(options, values, query, match)) return;
                                              ContactResult kept;
                                              KeepText(kept.firstName, values[kFirstName].View());
                                              KeepText(kept.lastName, values[kLastName].View());
                                              KeepText(kept.company, values[kCompanyName].View());
                                              KeepText(kept.businessPhone, values[kBusinessTelephone].View());
                                              KeepText(kept.email, values[kEmail1].View());
                                              kept.position = position;
                                              results.Next() = kept;
                                              results.Commit();
                                            });
}
