/*
 * Runs the contact search on stores described in JSON and checks which properties each option
 * group covers, how phone numbers are compared, what is kept of the texts and when the walk ends.
 * A test creates a TestDevice with its contacts, adjusts the group flags or Match Case in the
 * fixture, and calls Found, which searches and returns the positions from contactResults. Those
 * settings last until the test changes them, so the order of the steps matters. Positions count
 * from 1 in the order of the contacts in the JSON.
 */
#include "search/pim/contact_search.h"

#include <algorithm>
#include <string>

#include "core/edition.h"
#include "tests/pim/pim_search_support.h"
#include "tests/support/test_device.h"

namespace {

using pim_testing::PimSearchTest;
using pim_testing::Query;
using testing_support::TestDevice;

class ContactSearchTest : public PimSearchTest {
 protected:
  // Runs the search and gives the positions found.
  std::vector<int32_t> Found(std::u16string_view query) {
    // The search folds the query it is given in place when Match Case is off. A new Query for each
    // call keeps that from reaching the next search.
    SearchContacts(contactResults, options_, matchCase_, Query(query));
    std::vector<int32_t> positions;
    for (int32_t i = 0; i < contactResults.count; ++i) positions.push_back(contactResults.entries[i].position);
    return positions;
  }

  // Switches the given group on and the other five off. A null member pointer equals none of the
  // fields, so it switches all six off.
  void OnlyGroup(int32_t SearchOptions::*group) {
    for (auto field :
         {&SearchOptions::contactPersonal, &SearchOptions::contactHome, &SearchOptions::contactWork,
          &SearchOptions::contactEmailWeb, &SearchOptions::contactNotes, &SearchOptions::contactCategories})
      options_.*field = field == group ? 1 : 0;
  }
};

nlohmann::json Contacts(std::initializer_list<nlohmann::json> contacts) { return {{"contacts", contacts}}; }

using Positions = std::vector<int32_t>;

// Positions are stored as int32_t, so the position is cast before the compare to avoid mixing
// signed and unsigned values.
bool Has(const std::vector<int32_t>& positions, std::size_t position) {
  return std::find(positions.begin(), positions.end(), static_cast<int32_t>(position)) != positions.end();
}

// Each searched property, in the group that searches it, with the test it
// gets: a phone property is found by the digits of "(12) 3-4"; a text
// property by a query holding a blank, which the phone test never finds.
TEST_F(ContactSearchTest, EveryPropertyIsSearchedInItsGroupOnly) {
  struct Case {
    const char* property;
    int32_t SearchOptions::*group;
    bool phone;
  };
  // The order of the rows matters: row i becomes the contact at position i + 1, which the loop
  // below looks for.
  const Case cases[] = {
      {"FirstName", &SearchOptions::contactPersonal, false},
      {"LastName", &SearchOptions::contactPersonal, false},
      {"Children", &SearchOptions::contactPersonal, false},
      {"Spouse", &SearchOptions::contactPersonal, false},
      {"Title", &SearchOptions::contactPersonal, false},
      {"Suffix", &SearchOptions::contactPersonal, false},
      {"HomeTelephoneNumber", &SearchOptions::contactHome, true},
      {"Home2TelephoneNumber", &SearchOptions::contactHome, true},
      {"HomeFaxNumber", &SearchOptions::contactHome, true},
      {"HomeAddressStreet", &SearchOptions::contactHome, false},
      {"HomeAddressCity", &SearchOptions::contactHome, false},
      {"CompanyName", &SearchOptions::contactWork, false},
      {"BusinessTelephoneNumber", &SearchOptions::contactWork, true},
      {"Business2TelephoneNumber", &SearchOptions::contactWork, true},
      {"BusinessFaxNumber", &SearchOptions::contactWork, true},
      {"BusinessAddressStreet", &SearchOptions::contactWork, false},
      {"BusinessAddressCity", &SearchOptions::contactWork, false},
      {"AssistantName", &SearchOptions::contactWork, false},
      {"AssistantTelephoneNumber", &SearchOptions::contactWork, true},
      {"Email1Address", &SearchOptions::contactEmailWeb, false},
      {"Email2Address", &SearchOptions::contactEmailWeb, false},
      {"WebPage", &SearchOptions::contactEmailWeb, false},
      {"Body", &SearchOptions::contactNotes, false},
      {"Categories", &SearchOptions::contactCategories, false},
  };
  nlohmann::json contacts = nlohmann::json::array();
  // Each contact holds a single property, so a hit at its position can only come from that
  // property. Other contacts may match the same query, which is why only one position is checked.
  for (const auto& c : cases) contacts.push_back({{c.property, c.phone ? "(12) 3-4" : "x needle x"}});
  TestDevice device(nlohmann::json{{"contacts", contacts}});
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const std::u16string query = c.phone ? u"1234" : u"x needle";
    OnlyGroup(c.group);
    EXPECT_TRUE(Has(Found(query), i + 1)) << c.property;
    // The reverse check: its own group is now off and the other five are on, so a property
    // searched by a second group as well would show up here.
    options_.*c.group = 0;
    // This list has to name the same groups as OnlyGroup; one left out would stay off and its
    // searches would go unchecked.
    for (auto group :
         {&SearchOptions::contactPersonal, &SearchOptions::contactHome, &SearchOptions::contactWork,
          &SearchOptions::contactEmailWeb, &SearchOptions::contactNotes, &SearchOptions::contactCategories})
      if (group != c.group) options_.*group = 1;
    EXPECT_FALSE(Has(Found(query), i + 1)) << c.property << " found outside its group";
  }
}

TEST_F(ContactSearchTest, DefaultGroupsLeaveNotesOut) {
  // The second contact has the word only in its notes, so it shows whether that group is being
  // searched.
  TestDevice device(Contacts({{{"LastName", "Smith"}}, {{"LastName", "Jones"}, {"Body", "Smith's friend"}}}));
  EXPECT_EQ(Found(u"Smith"), Positions{1});
  options_.contactNotes = 1;
  EXPECT_EQ(Found(u"Smith"), (Positions{1, 2}));
  options_.contactNotes = 2;  // only the value 1 switches a group on
  EXPECT_EQ(Found(u"Smith"), Positions{1});
}

TEST_F(ContactSearchTest, PhoneNumbersLoseTheirSeparatorsTheQueryKeepsThem) {
  // The first number is compared as 5551234567. The second contact holds the same digits in a
  // property that no group searches, so it must be missing from every result.
  TestDevice device(Contacts({{{"HomeTelephoneNumber", "(555) 123-4567"}}, {{"MobileTelephoneNumber", "5551234567"}}}));
  EXPECT_EQ(Found(u"5551234"), Positions{1});
  EXPECT_EQ(Found(u"1234567"), Positions{1}) << "the mobile number is never searched";
  // The stored number no longer has its dash or brackets when it is compared, so even "(555)",
  // which appears in it as written, is not found.
  EXPECT_EQ(Found(u"555-1234"), Positions{});
  EXPECT_EQ(Found(u"(555)"), Positions{});
}

TEST_F(ContactSearchTest, AngleBracketsAreSeparatorsInTheFullEditionOnly) {
  TestDevice device(Contacts({{{"BusinessTelephoneNumber", "<5550100>"}}}));
  EXPECT_EQ(Found(u"5550100"), Positions{1});
  const bool legacy = kEditionKind == EditionKind::Legacy;
  // The Legacy edition leaves the angle brackets in the stored number, so a query with them
  // matches. Elsewhere the number is reduced to 5550100 and the brackets in the query have nothing
  // to match. The digits alone are found either way.
  EXPECT_EQ(Found(u"<5550100>"), legacy ? Positions{1} : Positions{});
}

TEST_F(ContactSearchTest, MatchCaseAndKeptTexts) {
  TestDevice device(Contacts({{{"FirstName", "Ann"},
                               {"LastName", "Lee"},
                               {"CompanyName", "Acme Ltd"},
                               {"BusinessTelephoneNumber", "+1 555 0100"},
                               {"Email1Address", "ann@example.com"}}}));
  // The query is held in a variable here, not passed through Found, so that its units can be read
  // after the search.
  Query query(u"acme");
  SearchContacts(contactResults, options_, matchCase_, query);
  ASSERT_EQ(contactResults.count, 1);
  EXPECT_EQ(std::u16string(query.units), u"ACME") << "the searcher's copy is folded in place";
  const ContactResult& entry = contactResults.entries[0];
  EXPECT_EQ(entry.firstName, u"Ann");
  EXPECT_EQ(entry.lastName, u"Lee");
  EXPECT_EQ(entry.company, u"Acme Ltd") << "kept as stored";
  EXPECT_EQ(entry.businessPhone, u"+1 555 0100");
  EXPECT_EQ(entry.email, u"ann@example.com");
  EXPECT_TRUE(entry.fullName.Empty());
  EXPECT_TRUE(entry.detail.Empty());

  matchCase_ = true;
  // The stored name is "Acme Ltd", so with Match Case on the capitals fail while the exact
  // spelling below still matches.
  Query exact(u"ACME");
  SearchContacts(contactResults, options_, matchCase_, exact);
  EXPECT_EQ(contactResults.count, 0);
  EXPECT_EQ(Found(u"Acme"), Positions{1});
}

TEST_F(ContactSearchTest, ListedOnceWhateverTheGroupsItMatchesIn) {
  TestDevice device(Contacts({{{"FirstName", "Acme"}, {"CompanyName", "Acme"}, {"Body", "Acme"}}}));
  // The notes are off by default; with them on, the contact matches in three groups: personal,
  // work and notes.
  options_.contactNotes = 1;
  EXPECT_EQ(Found(u"acme"), Positions{1});
}

TEST_F(ContactSearchTest, AllGroupsOffFindsNothing) {
  TestDevice device(Contacts({{{"FirstName", "Ann"}}}));
  // A null group switches all six off.
  OnlyGroup(nullptr);
  EXPECT_EQ(Found(u"Ann"), Positions{});
  EXPECT_EQ(host::PimStoreCounters().itemFetches, 1) << "the walk still reads every contact";
}

TEST_F(ContactSearchTest, LongTextsAreSearchedWholeAndKeptCut) {
  // The query stands at characters 40 to 45, just past the 39 that the result keeps, so it is
  // found only if the search reads the whole name.
  const std::string company = std::string(39, 'c') + "needle";  // 45 characters
  // The word is the last four of 5004 characters, so reading the notes only in part would miss it.
  const std::string body = std::string(5000, 'b') + "deep";
  TestDevice device(Contacts({{{"CompanyName", company}, {"LastName", "x"}, {"Body", body}}}));
  EXPECT_EQ(Found(u"needle"), Positions{1});
  EXPECT_EQ(contactResults.entries[0].company.View(), std::u16string(39, u'c'));
  options_.contactNotes = 1;
  EXPECT_EQ(Found(u"deep"), Positions{1});
}

TEST_F(ContactSearchTest, TextsOutsideTheBasicPlane) {
  // 38 units and a character of two units: the cut at 39 would split it.
  const std::string name = std::string(38, 'n') + "\xF0\x9F\x98\x80";
  // Each four-byte UTF-8 sequence becomes two UTF-16 units, so the first name is 38 + 2 = 40 units
  // long.
  TestDevice device(Contacts({{{"FirstName", name}, {"LastName", "\xF0\x9F\x98\x80 Lee"}}}));
  EXPECT_EQ(Found(u"\U0001F600"), Positions{1});
  // The character would need units 39 and 40. Since only 39 fit, it is left out whole, and 38 are
  // kept instead of ending on half a pair.
  EXPECT_EQ(contactResults.entries[0].firstName.View(), std::u16string(38, u'n'));
  EXPECT_EQ(contactResults.entries[0].lastName, u"\U0001F600 Lee");
  // Folding turns "Lee" into "LEE" and must leave the two units of the character before it as they
  // are.
  EXPECT_EQ(Found(u"\U0001F600 LEE"), Positions{1});
}

TEST_F(ContactSearchTest, The101stMatchIsNotAddedAndNothingLaterIsRead) {
  nlohmann::json contacts = nlohmann::json::array();
  // All 110 contacts match, so only the limit on results can end the walk.
  for (int i = 0; i < 110; ++i) contacts.push_back({{"LastName", "Smith"}});
  TestDevice device(nlohmann::json{{"contacts", contacts}});
  EXPECT_EQ(Found(u"smith").size(), 100u);
  EXPECT_EQ(contactResults.entries[99].position, 100);
  // Exactly 100 fetches show that the walk stops as soon as the results are full and does not read
  // contact 101 to find that out.
  EXPECT_EQ(host::PimStoreCounters().itemFetches, 100);
}

}  // namespace
