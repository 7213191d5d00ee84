// The call-log search: the chosen directions, the name and number tests,
// the when text in the device's zone, the fields as the log gives them, the
// 100-entry limit and a log that cannot be opened.

#include "search/messages/call_log_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/messages/message_test_support.h"
#include "tests/support/test_device.h"

namespace {

using message_testing::Column;
using message_testing::Counters;
using message_testing::Query;
using nlohmann::json;
using testing_support::TestDevice;
using Texts = std::vector<std::string>;

class CallLogSearchTest : public message_testing::MessageStoreTest {
 protected:
  // The names found.
  Texts Found(std::u16string_view query) {
    // Searches with the fixture's current options and case setting, then reads the names back from
    // `callResults`. Each search replaces what the one before it left there, so a test may call
    // this repeatedly.
    SearchCallLog(callResults, options_, matchCase_, Query(query));
    return Column(callResults, &CallResult::name);
  }
};

// `direction` is JSON rather than a string so that a test can also give a raw number that stands
// for none of the three named directions.
json Call(const std::string& name, const std::string& number, json direction) {
  return {{"start", "2008-05-03T10:00:00Z"},
          {"end", "2008-05-03T10:05:00Z"},
          {"direction", std::move(direction)},
          {"number", number},
          {"name", name}};
}

// `more` brings further settings of the device, such as its time zone or an unavailable log; a
// "calls" entry already in it would be replaced.
json Calls(json calls, json more = json::object()) {
  more["calls"] = std::move(calls);
  return more;
}

TEST_F(CallLogSearchTest, OnlyTheChosenDirections) {
  // The last two calls have the raw directions 3 and -1. They match the query by name, so only the
  // direction test can keep them out, and no case finds them.
  TestDevice device(
      Calls({Call("Ann missed", "1", "missed"), Call("Ann incoming", "2", "incoming"),
             Call("Ann outgoing", "3", "outgoing"), Call("Ann other", "4", 3), Call("Ann negative", "5", -1)}));
  struct Case {
    int32_t missed, incoming, outgoing;
    Texts found;
  };
  const Case cases[] = {
      {1, 1, 1, {"Ann missed", "Ann incoming", "Ann outgoing"}},
      {1, 0, 0, {"Ann missed"}},
      {0, 1, 0, {"Ann incoming"}},
      {0, 0, 1, {"Ann outgoing"}},
      {0, 1, 1, {"Ann incoming", "Ann outgoing"}},
      {2, 2, 2, {}},  // only the value 1 chooses a direction
      {0, 0, 0, {}},
  };
  for (const auto& c : cases) {
    options_.callMissed = c.missed;
    options_.callIncoming = c.incoming;
    options_.callOutgoing = c.outgoing;
    // The counter adds up over searches, so it is set back before each case. Five reads are
    // expected even when no direction is chosen: a call is read first and judged afterwards.
    Counters().callReads = 0;
    EXPECT_EQ(Found(u"ann"), c.found) << c.missed << c.incoming << c.outgoing;
    EXPECT_EQ(Counters().callReads, 5) << "the whole log is read";
  }
}

TEST_F(CallLogSearchTest, TheNameOrElseTheNumber) {
  // The third call has no name and the fourth no number, so each can be found only through the one
  // field it has.
  TestDevice device(Calls({Call("Ann Lee", "(555) 123-4567", "incoming"),
                           Call("555-1234 office", "999", "incoming"),
                           {{"number", "5559999"}, {"direction", "missed"}},
                           {{"name", "No Number"}, {"direction", "missed"}}}));
  struct Case {
    std::u16string query;
    Texts found;
  };
  // Separators are dropped from the log's number but not from the query. "(555) 123-4567" is
  // tested as 5551234567, which holds 5551234 but not 555-1234; that query finds the office
  // because its name contains the same text.
  const Case cases[] = {
      {u"ann", {"Ann Lee"}},               // the name, folded
      {u"5551234", {"Ann Lee"}},           // the number without its separators
      {u"555-1234", {"555-1234 office"}},  // only through the name
      {u"5559", {""}},                     // no name: found by the number, stored without one
      {u"number", {"No Number"}},
      {u"555", {"Ann Lee", "555-1234 office", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Found(c.query), c.found) << Utf16ToUtf8(c.query);
  // With Match Case on, the name is no longer folded, so "ann" misses "Ann Lee".
  matchCase_ = true;
  EXPECT_EQ(Found(u"ann"), Texts{});
  EXPECT_EQ(Found(u"Ann"), Texts{"Ann Lee"});
}

TEST_F(CallLogSearchTest, WhatATakenCallKeeps) {
  // The first call's times have no Z and are taken as local to the device, so they come out
  // unchanged. The second call's 10:00 UTC becomes 6:00, as New York is four hours behind in May.
  TestDevice device(Calls({{{"start", "2008-05-03T23:59:50"},
                            {"end", "2008-05-04T00:00:10"},
                            {"direction", "incoming"},
                            {"number", "(555) 123-4567 ext 12345"},
                            {"name", "Annabel Lee-Fairweather"},
                            {"nameType", "wx"}},
                           Call("Ann short", "1", "outgoing")},
                          {{"timeZone", "America/New_York"}}));
  SearchCallLog(callResults, options_, matchCase_, Query(u"ann"));
  ASSERT_EQ(callResults.count, 2);
  const CallResult& taken = callResults.entries[0];
  EXPECT_EQ(taken.name, u"Annabel Lee-Fairwea") << "19 units";
  EXPECT_EQ(taken.number, u"(555) 123-4567 ext ") << "19 units";
  EXPECT_EQ(taken.nameType, u"w") << "1 unit";
  EXPECT_EQ(taken.when, u"5/3 23:59:50 to 5/4 0:0:10");
  EXPECT_TRUE(taken.label.Empty()) << "the label is the search run's";
  EXPECT_TRUE(callResults.entries[1].nameType.Empty());
  EXPECT_EQ(callResults.entries[1].when, u"5/3 6:0:0 to 5/3 6:5:0") << "UTC times shown in the device's zone";
  // "fairweather" runs past the 19 units that are kept, so a match shows that the test is made on
  // the name before it is cut.
  EXPECT_EQ(Found(u"fairweather"), Texts{"Annabel Lee-Fairwea"}) << "the whole name is tested";
}

TEST_F(CallLogSearchTest, TheHundredAndFirstTakenCallIsNotKept) {
  json calls = json::array();
  // A Bob follows every even-numbered Ann, so calls that do not match lie between those that do
  // and the reads can be told apart from the calls taken.
  for (int i = 0; i < 104; ++i) {
    calls.push_back(Call("Ann " + std::to_string(i), "1", "incoming"));
    if (i % 2 == 0) calls.push_back(Call("Bob " + std::to_string(i), "2", "incoming"));
  }
  TestDevice device(Calls(calls));
  const Texts found = Found(u"ann");
  ASSERT_EQ(found.size(), 100u);
  EXPECT_EQ(found.back(), "Ann 99");
  // The hundredth match is "Ann 99". Before it come the other 99 Anns and the 50 Bobs numbered 0
  // to 98, so 150 of the 156 calls are read.
  EXPECT_EQ(Counters().callReads, 150) << "the walk ends once the hundredth call is taken";
}

TEST_F(CallLogSearchTest, NoLogToSearch) {
  struct Case {
    const char* why;
    json fixture;
  };
  // The first log does hold a matching call, so an empty result can only come from the failed
  // opening.
  const Case cases[] = {
      {"the log cannot be opened", Calls({Call("Ann", "1", "incoming")}, {{"callLog", "unavailable"}})},
      {"an empty log", json::object()},
  };
  for (const auto& c : cases) {
    TestDevice device(c.fixture);
    EXPECT_EQ(Found(u"ann"), Texts{}) << c.why;
  }
  {
    TestDevice device(Calls({Call("Ann", "1", "incoming")}));
    // The file is removed after the device has been set up, so the search itself meets the gap. It
    // must find nothing and must not create a new store in its place.
    std::filesystem::remove(device.Root() / "store.db");
    EXPECT_EQ(Found(u"ann"), Texts{}) << "no store.db";
    EXPECT_FALSE(std::filesystem::exists(device.Root() / "store.db"));
  }
  {
    TestDevice device(Calls({Call("Ann", "1", "incoming")}));
    // Truncating replaces the whole database, so not even a valid file header is left for the
    // search to open.
    std::ofstream(device.Root() / "store.db", std::ios::binary | std::ios::trunc) << "not a database at all";
    EXPECT_EQ(Found(u"ann"), Texts{}) << "a damaged store.db";
  }
}

TEST_F(CallLogSearchTest, SearchingNeverChangesTheStore) {
  TestDevice device(Calls({Call("Ann", "1", "incoming"), Call("Bob", "2", "missed")}));
  const auto store = device.Root() / "store.db";
  // The bytes are taken once the device has written its store, so a difference afterwards could
  // only come from the search. The query matches one call and passes over another, which covers
  // both outcomes.
  const std::string before = message_testing::FileBytes(store);
  EXPECT_EQ(Found(u"ann"), Texts{"Ann"});
  EXPECT_EQ(message_testing::FileBytes(store), before);
}

TEST_F(CallLogSearchTest, FormatCallWhenWithoutLeadingZeros) {
  const auto at = [](uint16_t month, uint16_t day, uint16_t hour, uint16_t minute, uint16_t second) {
    SystemTime time;
    time.year = 2008;
    time.month = month;
    time.day = day;
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    return time;
  };
  FixedText<40> when;
  // The old text shows that the formatter replaces what the buffer holds instead of adding to it.
  when.Assign(u"left over");
  FormatCallWhen(at(3, 5, 9, 7, 2), at(3, 5, 9, 8, 15), when);
  EXPECT_EQ(when, u"3/5 9:7:2 to 3/5 9:8:15");
  // These are the widest values each part can have: 14 units for each time and 4 for " to " make
  // 32, which fits the 40-unit buffer.
  FormatCallWhen(at(12, 31, 23, 59, 59), at(12, 31, 23, 59, 59), when);
  EXPECT_EQ(when, u"12/31 23:59:59 to 12/31 23:59:59");
}

}  // namespace
