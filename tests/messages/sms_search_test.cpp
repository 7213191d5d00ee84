// The SMS search: the store called exactly "SMS", the sender by name or by
// number, the text when chosen, the date rule, the phone reduction of the
// result and the 200-entry limit.

#include "search/messages/sms_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/store/messages/entry_id.h"
#include "tests/messages/message_test_support.h"
#include "tests/support/test_device.h"

namespace {

using message_testing::Column;
using message_testing::Counters;
using message_testing::Inbox;
using message_testing::Query;
using message_testing::Stores;
using nlohmann::json;
using testing_support::TestDevice;
using Texts = std::vector<std::string>;

class SmsSearchTest : public message_testing::MessageStoreTest {
 protected:
  // The base TearDown calls this before its AllReleased check; entry ids still held in smsResults
  // would otherwise count as not released.
  void ReleaseKept() override { message_testing::FreeEntryIds(smsResults); }

  // The sender names found.
  Texts Found(std::u16string_view query) {
    SearchSms(smsResults, options_, matchCase_, Query(query));
    return Column(smsResults, &SmsResult::senderName);
  }
};

// The text of an SMS goes in as the subject and the number as the sender. A time ending in Z is
// UTC; without the Z it is taken as the device's local time.
json Sms(const std::string& senderName, const std::string& address, const std::string& text,
         const char* delivered = "2008-03-05T10:00:00Z") {
  return {{"senderName", senderName}, {"sender", address}, {"subject", text}, {"delivered", delivered}};
}

TEST(ReducePhone, KeepsPlusDashAndDigits) {
  struct Case {
    std::u16string address, phone;
  };
  const Case cases[] = {
      {u"+1 (555) 123-4567", u"+1555123-4567"},
      {u"<+44> 20.7946.0000 ext", u"+442079460000"},
      {u"Ann Lee", u""},
      {u"12345678901234567890123", u"1234567890123456789"},  // at most 19
      {u"\uff11\uff12 34", u"34"},                           // only the ASCII digits
      {u"", u""},
  };
  for (const auto& c : cases) {
    FixedText<30> phone;
    phone.Assign(u"left over");
    ReducePhone(c.address, phone);
    EXPECT_EQ(phone, c.phone) << Utf16ToUtf8(c.address);
  }
}

TEST_F(SmsSearchTest, TheSenderByNameOrByNumber) {
  TestDevice device(
      Stores({Inbox("SMS", {Sms("Ann Lee", "(555) 123-4567", "See you at 5"), Sms("Bob", "5550000", "call Ann")})}));
  struct Case {
    std::u16string query;
    Texts found;
  };
  const Case cases[] = {
      {u"ann", {"Ann Lee"}},      // the name, folded; the text is not searched by default
      {u"5551234", {"Ann Lee"}},  // the number loses its separators
      {u"555-1234", {}},          // the query keeps its own
      {u"(555)", {}},
      {u"555", {"Ann Lee", "Bob"}},
      {u"see you", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Found(c.query), c.found) << Utf16ToUtf8(c.query);

  matchCase_ = true;
  EXPECT_EQ(Found(u"ann"), Texts{});
  EXPECT_EQ(Found(u"Ann"), Texts{"Ann Lee"});
}

TEST_F(SmsSearchTest, TheTextWhenChosen) {
  TestDevice device(
      Stores({Inbox("SMS", {Sms("Ann Lee", "5551234", "See you at 5"), Sms("Bob", "5550000", "SEE YOU LATER")})}));
  options_.smsContent = 1;
  EXPECT_EQ(Found(u"see you"), (Texts{"Ann Lee", "Bob"}));
  options_.smsSender = 0;
  EXPECT_EQ(Found(u"ann"), Texts{}) << "the sender is not searched";
  EXPECT_EQ(Found(u"later"), Texts{"Bob"});
  options_.smsContent = 0;
  EXPECT_EQ(Found(u"s"), Texts{}) << "nothing chosen, nothing found";
}

TEST_F(SmsSearchTest, WhatAHitKeeps) {
  const std::string longName = std::string(38, 'n') + "zq";
  TestDevice device(Stores({Inbox("SMS", {Sms("Ann Lee", "+1 (555) 123-4567", "hi"), Sms(longName, "1", "hi")})},
                           {{"timeZone", "America/New_York"}}));
  SearchSms(smsResults, options_, matchCase_, Query(u"ann"));
  ASSERT_EQ(smsResults.count, 1);
  const SmsResult& entry = smsResults.entries[0];
  EXPECT_EQ(entry.senderName, u"Ann Lee") << "as read, not folded";
  EXPECT_EQ(entry.phone, u"+1555123-4567");
  EXPECT_EQ(entry.delivered, u"3/5/2008  5:0:0") << "local time";
  EXPECT_FALSE(entry.entryId.Empty());
  EXPECT_TRUE(entry.label.Empty()) << "the label is the search run's";

  EXPECT_EQ(Found(u"nz"), Texts{longName.substr(0, 39)});
  EXPECT_EQ(Found(u"zq"), Texts{}) << "the name is read as far as 39 units";
}

TEST_F(SmsSearchTest, TextAndAddressAreReadAsFarAsTheirLimits) {
  // The text keeps 511 units, the address 39 before it is reduced.
  const std::string text = std::string(505, 't') + "needle";
  TestDevice device(Stores({Inbox(
      "SMS", {Sms("fits", "1", text), Sms("cut", "2", "t" + text), Sms("long number", std::string(37, '-') + "98", "x"),
              Sms("longer number", std::string(38, '-') + "98", "x")})}));
  options_.smsContent = 1;
  options_.smsSender = 0;
  EXPECT_EQ(Found(u"needle"), Texts{"fits"});
  options_.smsSender = 1;
  options_.smsContent = 0;
  EXPECT_EQ(Found(u"98"), Texts{"long number"});
  EXPECT_EQ(smsResults.entries[0].phone, u"-------------------") << "19 units of the reduced address";
}

TEST_F(SmsSearchTest, DateRuleComesFirst) {
  json unsent = Sms("Ann unsent", "4", "x", "2008-03-01T08:00:00");
  unsent["flags"] = 8;  // not looked at: dated like any other
  TestDevice device(Stores({Inbox("SMS", {Sms("Ann 5th", "1", "Ann", "2008-03-05T23:59:00"),
                                          Sms("Ann 6th", "2", "Ann", "2008-03-06T00:01:00"),
                                          Sms("Ann 6th utc", "3", "Ann", "2008-03-06T04:00:00Z"),
                                          {{"senderName", "Ann undated"}},
                                          unsent})},
                           {{"timeZone", "America/New_York"}}));
  options_.smsContent = 1;
  options_.smsDateFilter = 1;
  options_.smsDate = SystemTime{};
  options_.smsDate.year = 2008;
  options_.smsDate.month = 3;
  options_.smsDate.day = 5;
  struct Case {
    int32_t direction;
    Texts found;
  };
  // Sender and text both match; outside the range neither makes a hit.
  const Case cases[] = {{0, {"Ann 5th", "Ann 6th utc", "Ann unsent"}}, {1, {"Ann 6th"}}, {2, {}}};
  for (const auto& c : cases) {
    options_.smsDateDirection = c.direction;
    EXPECT_EQ(Found(u"ann"), c.found) << "direction " << c.direction;
  }
  EXPECT_EQ(smsResults.count, 0);
  options_.smsDateDirection = 0;
  Found(u"unsent");
  ASSERT_EQ(smsResults.count, 1);
  EXPECT_EQ(smsResults.entries[0].delivered, u"3/1/2008  8:0:0");
  options_.smsDateFilter = 0;
  EXPECT_EQ(Found(u"ann").size(), 5u) << "without the condition the undated message is found too";
}

TEST_F(SmsSearchTest, OnlyTheStoreCalledExactlySms) {
  // Every decoy has "Ann" in its sender, so a store or folder searched by mistake would add a name
  // to the result. Sent Items is searched beside the Inbox, the archive folder is not.
  json named = Inbox("SMS", {Sms("Ann in SMS", "1", "x")});
  named["folders"]["Sent Items"] = json::array({Sms("Ann sent", "2", "x")});
  named["folders"]["Inbox\\Archive"] = json::array({Sms("Ann archived", "3", "x")});
  json unnamed = Inbox("SMS", {Sms("Ann unnamed", "4", "x")});
  unnamed["noDisplayName"] = true;
  TestDevice device(Stores({Inbox("sms", {Sms("Ann in sms", "5", "x")}), Inbox("SMS ", {Sms("Ann blank", "6", "x")}),
                            unnamed, named, Inbox("ActiveSync", {Sms("Ann mail", "7", "x")})}));
  EXPECT_EQ(Found(u"ann"), (Texts{"Ann in SMS", "Ann sent"}));
}

TEST_F(SmsSearchTest, TheTwoHundredAndFirstHitIsNotKept) {
  json messages = json::array();
  for (int i = 0; i < 203; ++i) messages.push_back(Sms("Ann " + std::to_string(i), "1", "x"));
  TestDevice device(Stores({Inbox("SMS", messages)}));
  const Texts found = Found(u"ann");
  ASSERT_EQ(found.size(), 200u);
  EXPECT_EQ(found.back(), "Ann 199");
  EXPECT_EQ(Counters().contentsRows, 200) << "no row is read once the table is full";
  EXPECT_EQ(Counters().messageOpens, 0) << "the rows hold all the search reads";
  EXPECT_TRUE(Counters().AllReleased()) << "the kept entry ids are copies";
  for (int32_t i = 0; i < smsResults.count; ++i) EXPECT_FALSE(smsResults.entries[i].entryId.Empty()) << i;
}

TEST_F(SmsSearchTest, FaultyMessagesAreSkippedOrReadAsTheyCan) {
  json locked = Sms("Ann locked", "1", "x"), noId = Sms("Ann no id", "2", "x"), busy = Sms("Ann busy", "3", "x");
  locked["unopenable"] = true;
  noId["noEntryId"] = true;
  busy["busy"] = true;
  TestDevice device(Stores({Inbox("SMS", {locked, noId, busy, Sms("Ann after", "4", "x")})}));
  // The one that cannot be opened is passed over; after the busy one the
  // row read is asked again and the folder goes on.
  ASSERT_EQ(Found(u"ann"), (Texts{"Ann no id", "Ann busy", "Ann after"}));
  for (int32_t i = 0; i < smsResults.count; ++i) {
    const platform::Binary id = smsResults.entries[i].entryId.Get();
    EXPECT_TRUE(host::EntryIdRow(id.Span(), host::EntryKind::Message).has_value()) << i;
  }
}

TEST_F(SmsSearchTest, SearchingNeverChangesTheStore) {
  TestDevice device(Stores({Inbox("SMS", {Sms("Ann Lee", "5551234", "See you"), Sms("Bob", "1", "x")})}));
  const auto store = device.Root() / "store.db";
  const std::string before = message_testing::FileBytes(store);
  options_.smsContent = 1;
  EXPECT_EQ(Found(u"ann"), Texts{"Ann Lee"});
  EXPECT_EQ(message_testing::FileBytes(store), before);
}

TEST_F(SmsSearchTest, NoStoreToSearch) {
  struct Case {
    const char* why;
    json fixture;
  };
  const Case cases[] = {
      {"no SMS store", Stores({Inbox("ActiveSync", {Sms("Ann", "1", "x")})})},
      {"messaging unavailable", Stores({Inbox("SMS", {Sms("Ann", "1", "x")})}, {{"messaging", "unavailable"}})},
  };
  for (const auto& c : cases) {
    // Each case gets its own device, gone before the next one is set up. The second holds a
    // matching SMS, so only the unavailable messaging explains its empty result.
    TestDevice device(c.fixture);
    EXPECT_EQ(Found(u"ann"), Texts{}) << c.why;
  }
}

}  // namespace
