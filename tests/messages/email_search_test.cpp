// The email search in both editions: each field option, Match Case, the date
// rule in the device's zone, unsent messages, the reading of each edition
// (MIME text in one, recipient table and plain-text body in the other), and
// messages whose parts cannot be read. What one edition alone reads is tested
// in that edition only (email_mime_bytes_test, email_body_pieces_test).

#include "search/messages/email_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edition.h"
#include "tests/messages/email_search_support.h"
#include "tests/messages/message_test_support.h"
#include "tests/support/test_device.h"

namespace {

using email_search_testing::EmailSearchTest;
using email_search_testing::Message;
using email_search_testing::Subjects;
using message_testing::Counters;
using message_testing::Faults;
using message_testing::Inbox;
using message_testing::Query;
using message_testing::Stores;
using nlohmann::json;
using testing_support::TestDevice;

using namespace std::string_literals;

// Runs SearchEmail over small devices described in JSON and compares the subjects left in
// emailResults with those each edition should find. A test makes its TestDevice first, then sets
// matchCase, searchOptions or a fault, and then searches. Found runs a whole search and reads back
// the shared result list, so details of a hit must be looked at before the next search replaces
// them. One test body serves both editions: where their readings differ, this constant picks the
// expected value.
constexpr bool kLegacy = Edition::hasMessageViewer;

TEST_F(EmailSearchTest, EachFieldIsSearchedUnderItsOwnOptionOnly) {
  TestDevice device(
      Stores({Inbox("Mail", {Message("the subj line", "sndr@example.com", "rcpt@example.com", "the cntnt here")})}));
  struct Case {
    int32_t SearchOptions::*field;
    std::u16string query;
  };
  const Case cases[] = {{&SearchOptions::mailSender, u"sndr"},
                        {&SearchOptions::mailRecipients, u"rcpt"},
                        {&SearchOptions::mailSubject, u"subj"},
                        {&SearchOptions::mailContent, u"cntnt"}};
  for (const auto& c : cases) {
    OnlyField(c.field);
    EXPECT_EQ(Found(c.query), Subjects{"the subj line"}) << Utf16ToUtf8(c.query);
    AllFieldsBut(c.field);
    EXPECT_TRUE(Found(c.query).empty()) << Utf16ToUtf8(c.query) << " found outside its field";
  }
  for (auto f : kFields) options_.*f = 2;  // only the value 1 switches a field on
  for (const auto& c : cases) EXPECT_TRUE(Found(c.query).empty()) << Utf16ToUtf8(c.query) << " found with option 2";
}

TEST_F(EmailSearchTest, TheDefaultsLeaveTheContentOut) {
  TestDevice device(Stores({Inbox("Mail", {Message("Lunch", "ann@example.com", "bob@example.com", "budget")})}));
  EXPECT_TRUE(Found(u"budget").empty());
  options_.mailContent = 1;
  EXPECT_EQ(Found(u"budget"), Subjects{"Lunch"});
}

TEST_F(EmailSearchTest, MatchCaseAndTheTextsKeptAsRead) {
  TestDevice device(
      Stores({Inbox("Mail", {Message("BUDGET Review", "Ann@Example.com", "bob@example.com", "The FIGURES")})}));
  options_.mailContent = 1;
  Query query(u"budget");
  SearchEmail(emailResults, emailViewRecords, options_, matchCase_, query);
  ASSERT_EQ(emailResults.count, 1);
  EXPECT_EQ(std::u16string(query.units), u"BUDGET") << "the searcher's copy is folded in place";
  EXPECT_EQ(emailResults.entries[0].subject, u"BUDGET Review");
  EXPECT_EQ(emailResults.entries[0].sender, u"Ann@Example.com");
  EXPECT_FALSE(emailResults.entries[0].entryId.Empty());
  EXPECT_EQ(Found(u"figures"), Subjects{"BUDGET Review"});

  matchCase_ = true;
  EXPECT_TRUE(Found(u"budget").empty());
  EXPECT_TRUE(Found(u"figures").empty());
  EXPECT_EQ(Found(u"FIGURES"), Subjects{"BUDGET Review"});
  EXPECT_EQ(Found(u"Ann@"), Subjects{"BUDGET Review"});
}

TEST_F(EmailSearchTest, FieldsAreCutToTheirWidths) {
  // The subject and the sender keep 79 units, the recipients 499.
  const std::string subject = std::string(78, 's') + "zq";
  const std::string sender = std::string(77, 'a') + "zq@x";
  auto recipients = [](int pad) { return json::array({{{"name", std::string(pad, 'r') + "zq"}}}); };
  json fits = {
      {"subject", "fits"}, {"mime", "To:" + std::string(497, 'r') + "zq <r>\r\n"}, {"recipients", recipients(497)}};
  json cut = {
      {"subject", "cut"}, {"mime", "To:" + std::string(498, 'r') + "zq <r>\r\n"}, {"recipients", recipients(498)}};
  TestDevice device(Stores({Inbox("Mail", {{{"subject", subject}, {"sender", sender}}, fits, cut})}));
  EXPECT_EQ(Found(u"SSZ"), Subjects{subject.substr(0, 79)}) << "the subject keeps its 79th unit, not its 80th";
  EXPECT_EQ(emailResults.entries[0].sender.View().size(), 79u);
  OnlyField(&SearchOptions::mailSender);
  EXPECT_TRUE(Found(u"zq@").empty());
  OnlyField(&SearchOptions::mailRecipients);
  EXPECT_EQ(Found(u"rzq"), Subjects{"fits"});
}

class EmailDateTest : public EmailSearchTest {
 protected:
  void DateCondition(int32_t direction, uint16_t year, uint16_t month, uint16_t day) {
    options_.mailDateFilter = 1;
    options_.mailDateDirection = direction;
    options_.mailDate = SystemTime{};
    options_.mailDate.year = year;
    options_.mailDate.month = month;
    options_.mailDate.day = day;
    options_.mailDate.hour = 12;  // the time of day plays no part
  }
};

TEST_F(EmailDateTest, BeforeAndAfterCompareTheLocalDeliveredDay) {
  // A zone west of UTC: 03:30 UTC on 6 March is still 5 March there.
  TestDevice device(Stores({Inbox("Mail", {{{"subject", "m late 5th"}, {"delivered", "2008-03-05T23:59:00"}},
                                           {{"subject", "m early 6th"}, {"delivered", "2008-03-06T00:01:00"}},
                                           {{"subject", "m utc 6th"}, {"delivered", "2008-03-06T03:30:00Z"}},
                                           {{"subject", "m 1st"}, {"delivered", "2008-03-01T08:00:00"}},
                                           {{"subject", "m undated"}}})},
                           {{"timeZone", "America/New_York"}}));
  struct Case {
    const char* why;
    int32_t direction;
    uint16_t year, month, day;
    Subjects found;
  };
  const Case cases[] = {
      {"before the 5th includes the 5th", 0, 2008, 3, 5, {"m late 5th", "m utc 6th", "m 1st"}},
      {"after the 5th excludes it", 1, 2008, 3, 5, {"m early 6th"}},
      {"before the 1st", 0, 2008, 3, 1, {"m 1st"}},
      {"after the last day", 1, 2008, 3, 6, {}},
      {"the year counts first", 1, 2007, 12, 31, {"m late 5th", "m early 6th", "m utc 6th", "m 1st"}},
      {"the month counts before the day", 0, 2008, 2, 29, {}},
      {"another direction passes nothing", 2, 2008, 3, 5, {}},
  };
  for (const auto& c : cases) {
    DateCondition(c.direction, c.year, c.month, c.day);
    EXPECT_EQ(Found(u"m"), c.found) << c.why;
  }
  options_.mailDateFilter = 0;
  EXPECT_EQ(Found(u"m").size(), 5u) << "without the condition the undated message is found too";
}

TEST_F(EmailDateTest, AnUnsentMessageHasNoDeliveredDay) {
  TestDevice device(
      Stores({{{"name", "Mail"},
               {"folders",
                {{"Outbox", {{{"subject", "m unsent"}, {"delivered", "2008-03-01T08:00:00"}, {"flags", 8 | 1}}}},
                 {"Sent Items", {{{"subject", "m sent"}, {"delivered", "2008-03-01T08:00:00"}, {"flags", 1}}}}}}}}));
  EXPECT_EQ(Found(u"m"), (Subjects{"m unsent", "m sent"}));
  DateCondition(0, 2008, 3, 5);
  EXPECT_EQ(Found(u"m"), Subjects{"m sent"}) << "before";
  DateCondition(1, 2008, 2, 28);
  EXPECT_EQ(Found(u"m"), Subjects{"m sent"}) << "after";
}

// What each edition reads as the recipients and the content of a message
// whose MIME text, recipient table and body disagree.
TEST_F(EmailSearchTest, EachEditionReadsRecipientsAndContentFromItsOwnSource) {
  TestDevice device(Stores({Inbox(
      "Mail", {{{"subject", "differs"},
                {"mime", "From: a@x\r\nTo: Mime Person <mime-rcpt@x>\r\n\r\nmime-content\r\n"},
                {"body", "body-content"},
                {"recipients", {{{"name", "Ann"}, {"address", "a@x"}}, {{"name", "Bob"}, {"address", "b@x"}}}}}})}));
  struct Case {
    int32_t SearchOptions::*field;
    std::u16string query;
    bool finder, legacy;
  };
  // The two sources share no recipient text or content, so a hit shows which one was read. The
  // address a@x stands in the MIME text too, but only in its From: line, which is why the MIME
  // reading must not find it among the recipients.
  const Case cases[] = {
      {&SearchOptions::mailRecipients, u"mime-rcpt", true, false},
      {&SearchOptions::mailRecipients, u"Anna@xBobb@x", false, true},  // names and addresses, no separator
      {&SearchOptions::mailRecipients, u"a@x", false, true},           // the From: line is no recipient
      {&SearchOptions::mailContent, u"mime-content", true, false},
      {&SearchOptions::mailContent, u"body-content", false, true},
      {&SearchOptions::mailContent, u"From:", false, false},  // the header block is never content
  };
  for (const auto& c : cases) {
    OnlyField(c.field);
    EXPECT_EQ(Found(c.query).size(), (kLegacy ? c.legacy : c.finder) ? 1u : 0u) << Utf16ToUtf8(c.query);
  }
}

TEST_F(EmailSearchTest, PartsThatCannotBeReadCountAsEmpty) {
  json mail = Inbox("Mail", {Message("m no mime", "a@x", "r1@x", "c1"), Message("m no body", "a@x", "r2@x", "c2"),
                             Message("m no table", "a@x", "r3@x", "c3"), Message("m after", "a@x", "r4@x", "c4")});
  auto& messages = mail["folders"]["Inbox"];
  messages[0]["mimeUnavailable"] = true;
  messages[1]["bodyUnavailable"] = true;
  messages[2]["recipientTableUnavailable"] = true;
  mail["folders"]["Outbox"] = json::array({Message("m next folder", "a@x", "r5@x", "c5")});
  TestDevice device(Stores({mail}));

  // Without its recipient table the legacy reading ends the folder there.
  const Subjects all = kLegacy ? Subjects{"m no mime", "m no body", "m next folder"}
                               : Subjects{"m no mime", "m no body", "m no table", "m after", "m next folder"};
  EXPECT_EQ(Found(u"m "), all);

  options_.mailContent = 1;
  options_.mailSubject = 0;
  options_.mailSender = 0;
  EXPECT_EQ(Found(u"r1"), kLegacy ? Subjects{"m no mime"} : Subjects{}) << "recipients without the MIME text";
  EXPECT_EQ(Found(u"c1"), kLegacy ? Subjects{"m no mime"} : Subjects{}) << "content without the MIME text";
  EXPECT_EQ(Found(u"c2"), kLegacy ? Subjects{} : Subjects{"m no body"}) << "content without the body";
  EXPECT_EQ(Found(u"r2"), Subjects{"m no body"});
}

// The full edition tests the texts its contents-table row carries first and
// opens the message only for the MIME text or a sender the row lacks; the
// other edition opens every message.
TEST_F(EmailSearchTest, AMessageIsOpenedOnlyForWhatItsRowLacks) {
  TestDevice device(Stores({Inbox(
      "Mail", {Message("Lunch", "ann@example.com", "bob@example.com", "the menu"), {{"subject", "No sender"}}})}));
  options_.mailContent = 1;
  struct Case {
    std::u16string query;
    Subjects found;
    int64_t opens;  // in the full edition; the other opens both messages every time
  };
  const Case cases[] = {
      {u"ann@", {"Lunch"}, 1},   // the sender matches; the message without one is opened for it
      {u"lunch", {"Lunch"}, 1},  // so does the subject
      {u"menu", {"Lunch"}, 2},   // the content is in the MIME text
      {u"zzq", {}, 2},           // nothing matches: every field is tested
  };
  for (const auto& c : cases) {
    const int64_t before = Counters().messageOpens;
    EXPECT_EQ(Found(c.query), c.found) << Utf16ToUtf8(c.query);
    EXPECT_EQ(Counters().messageOpens - before, kLegacy ? 2 : c.opens) << Utf16ToUtf8(c.query);
  }
}

// The full edition reads a message's texts from its folder's contents table
// and the other edition from the message itself; either way a sender whose
// first read fails is read once more (HrGetOneProp) by the full edition only.
TEST_F(EmailSearchTest, OnlyTheFullEditionReadsTheSenderASecondTime) {
  TestDevice device(Stores({Inbox("Mail", {Message("Lunch", "ann@example.com", "bob@example.com", "x")})}));
  // The first reads fail: the contents table's texts, and every GetProps of
  // a message. HrGetOneProp still answers.
  Faults().contentsTexts = true;
  Faults().messageGetProps = true;
  OnlyField(&SearchOptions::mailSender);
  SearchEmail(emailResults, emailViewRecords, options_, matchCase_, Query(u"ann@"));
  ASSERT_EQ(emailResults.count, kLegacy ? 0 : 1);
  if (!kLegacy) {
    EXPECT_EQ(emailResults.entries[0].sender, u"ann@example.com");
    EXPECT_TRUE(emailResults.entries[0].subject.Empty()) << "the subject could not be read";
    EXPECT_FALSE(emailResults.entries[0].entryId.Empty()) << "the row's entry id stands in";
  }
  OnlyField(&SearchOptions::mailSubject);
  EXPECT_TRUE(Found(u"lunch").empty());
}

}  // namespace
