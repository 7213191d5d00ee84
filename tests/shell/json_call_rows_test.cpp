// --json rows of the phone kinds (the edition with them): a call's number,
// direction, times in the device's zone and duration; an SMS's entry id and
// reduced phone number.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/run_program.h"
#include "tests/support/test_device.h"

namespace {

using nlohmann::json;

// The call lasts from 10:00:00 to 10:02:05 UTC. Berlin is one hour ahead on 5 March, before summer
// time starts, so the row must show 11:00:00+01:00 and 11:02:05+01:00.
TEST(JsonCallRows, ACallCarriesNumberDirectionTimesAndDuration) {
  testing_support::TestDevice device(json{{"timeZone", "Europe/Berlin"},
                                          {"lines", json::array({{{"name", "Cellular Line"}}})},
                                          {"calls", json::array({{{"start", "2008-03-05T10:00:00Z"},
                                                                  {"end", "2008-03-05T10:02:05Z"},
                                                                  {"direction", "outgoing"},
                                                                  {"number", "555 0100"},
                                                                  {"name", "Ann Plan"}}})}});
  ASSERT_TRUE(device.Ok()) << device.Error();
  const auto result =
      shell_tests::RunProgram({"--device", device.Root().string(), "--json", "--search", "Phone Call", "ann"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // One match must be one line of output; the single break shows that the JSON is not spread over
  // several lines.
  ASSERT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << result.out;
  // The last argument turns exceptions off. Output that is not JSON gives a discarded value, which
  // is no object, so the ASSERT below fails and shows the text instead of ending the test with an
  // exception.
  const json row = json::parse(result.out, nullptr, false);
  ASSERT_TRUE(row.is_object()) << result.out;
  EXPECT_EQ(row["kind"], "Phone Call");
  // A call keeps its number as stored, with the blank, unlike the reduced number of an SMS in the
  // next test.
  EXPECT_EQ(row["number"], "555 0100");
  EXPECT_EQ(row["name"], "Ann Plan");
  EXPECT_EQ(row["direction"], "outgoing");
  EXPECT_EQ(row["start"], "2008-03-05T11:00:00+01:00");
  EXPECT_EQ(row["end"], "2008-03-05T11:02:05+01:00");
  // 2 minutes and 5 seconds are 125, given as a JSON number and not as text.
  EXPECT_EQ(row["durationSeconds"], 125);
}

TEST(JsonCallRows, AnSmsCarriesItsEntryIdAndReducedNumber) {
  testing_support::TestDevice device(
      json{{"lines", json::array({{{"name", "Cellular Line"}}})},
           {"stores", json::array({{{"name", "SMS"},
                                    {"folders",
                                     {{"Inbox", json::array({{{"subject", "See you at 5"},
                                                              {"senderName", "Ann Lee"},
                                                              {"sender", "+1 (555) 123-4567"}}})}}}}})}});
  ASSERT_TRUE(device.Ok()) << device.Error();
  const auto result = shell_tests::RunProgram({"--device", device.Root().string(), "--json", "--search", "SMS", "ann"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // ordered_json keeps the members in the order they were printed. Plain json sorts them by name,
  // so attribute would come first and the order check below would mean nothing.
  const auto row = nlohmann::ordered_json::parse(result.out, nullptr, false);
  ASSERT_TRUE(row.is_object()) << result.out;
  std::vector<std::string> members;
  for (const auto& member : row.items()) members.push_back(member.key());
  // Fixes the order as well as the set of members, so an added, missing or moved member fails.
  EXPECT_EQ(members, (std::vector<std::string>{"kind", "subject", "attribute", "entryId", "phone"}));
  EXPECT_EQ(row["phone"], "+1555123-4567");
  // The id's value is left open; it just has to be a string that is not empty. is_string comes
  // first because get would throw on another type.
  EXPECT_TRUE(row["entryId"].is_string() && !row["entryId"].get<std::string>().empty()) << row;
}

}  // namespace
