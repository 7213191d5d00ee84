// --json: one JSON object a row with the row's own fields, against a small
// device whose values are known.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/edition.h"
#include "host/fixtures/fixture.h"
#include "tests/shell/run_program.h"
#include "tests/support/test_device.h"

namespace {

using nlohmann::json;
using shell_tests::RunProgram;

// Searches with --json and checks the objects printed one to a line: their values, the order of
// their members, their times and their host paths. Output passes through one parser that fails the
// test on a line that is not JSON. The tests on the fixture share this small device; the later
// ones build their own, with the items, time zone or file names they need. Expected values follow
// from the device's JSON, so the two must be changed together: the size 12 is the length of the
// file's text, and position 2 is the second contact listed.
json DeviceWithOneOfEach() {
  return {{"timeZone", "Europe/Berlin"},
          {"files", {{{"path", "\\My Documents\\Plan.doc"}, {"text", "twelve bytes"}, {"modified", "2008-07-01T09:30:00"}}}},
          {"contacts", json::array({{{"FirstName", "Bob"}}, {{"FirstName", "Ann"}, {"LastName", "Plan"}}})}};
}

// The output's lines, each parsed; a line that is no JSON fails the test.
std::vector<json> Rows(const std::string& out) {
  std::vector<json> rows;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // With exceptions off, a bad line gives a discarded value instead of a throw. The check below
    // reports it and reading goes on, so one run shows all the bad lines. An empty line counts as
    // bad too.
    rows.push_back(json::parse(line, nullptr, false));
    EXPECT_FALSE(rows.back().is_discarded()) << line;
  }
  return rows;
}

class JsonRows : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device_.Ok()) << device_.Error(); }
  // Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
  // returns rows. Callers check the number of rows before they index them.
  std::vector<json> Search(const std::string& kind, const std::string& query) {
    const auto result = RunProgram({"--device", device_.Root().string(), "--json", "--search", kind, query});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return Rows(result.out);
  }

  testing_support::TestDevice device_{DeviceWithOneOfEach()};
};

TEST_F(JsonRows, AFileCarriesItsPathsSizeAndLocalTimeWithTheOffset) {
  const auto rows = Search("File Name", "plan");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["kind"], "File Name");
  EXPECT_EQ(rows[0]["subject"], "Plan.doc");
  EXPECT_EQ(rows[0]["devicePath"], "\\My Documents\\Plan.doc");
  EXPECT_EQ(rows[0]["hostPath"], device_.HostPath("\\My Documents\\Plan.doc").string());
  EXPECT_EQ(rows[0]["size"], 12);
  // The file's time is given as local time and comes back with the same hour; only the offset is
  // added, two hours ahead of UTC in July.
  EXPECT_EQ(rows[0]["modified"], "2008-07-01T09:30:00+02:00") << "summer time in Berlin";
}

TEST_F(JsonRows, AnItemCarriesItsPositionInItsFolder) {
  const auto rows = Search("Contact", "ann");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["kind"], "Contact");
  EXPECT_EQ(rows[0]["subject"], "Ann Plan");
  // The search finds one contact, yet the position is 2: it counts from 1 through the folder and
  // not through the results.
  EXPECT_EQ(rows[0]["position"], 2);
}

TEST_F(JsonRows, AllItemsRowsCarryTheirTexts) {
  const auto rows = Search("All Items", "plan");
  // The loop below would pass without checking anything if there were no rows.
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    // The kind is the one searched for, not the kind of the part that found the row.
    EXPECT_EQ(row["kind"], "All Items");
    EXPECT_TRUE(row["subject"].is_string() && row["attribute"].is_string()) << row;
  }
}

// The members of each kind's row, in the order they are written.
TEST(JsonRowMembers, EachKindWritesItsOwnFieldsAfterTheTexts) {
  // Each kind must find exactly one item. Three file names contain the word, but with the default
  // options File Name takes only the .doc; the .htm serves Help and the .pwi serves Note.
  testing_support::TestDevice device(json{
      {"files",
       {{{"path", "\\My Documents\\Plan.doc"}, {"text", "x"}},
        {{"path", "\\Windows\\plan.htm"}, {"text", "<p>x</p>"}},
        {{"path", "\\My Documents\\plan.pwi"}, {"text", "x"}}}},
      {"contacts", json::array({{{"FirstName", "Plan"}}})},
      {"appointments", json::array({{{"Subject", "Plan"}, {"Start", "2008-03-05T10:00:00"}}})},
      {"tasks", json::array({{{"Subject", "Plan"}}})},
      {"stores", json::array({{{"name", "ActiveSync"},
                               {"folders", {{"Inbox", json::array({{{"subject", "Plan"}, {"sender", "a@b.c"}}})}}}}})}});
  ASSERT_TRUE(device.Ok()) << device.Error();
  const std::vector<std::string> fileMembers{"kind", "subject", "attribute", "devicePath", "hostPath", "size",
                                             "modified"};
  const std::vector<std::string> itemMembers{"kind", "subject", "attribute", "position"};
  // The appointment has a start and no end, so only start is expected. An email is identified by
  // entryId where the other items have a position.
  const struct {
    const char* kind;
    std::vector<std::string> members;
  } cases[] = {
      {"File Name", fileMembers},
      {"Help", fileMembers},
      {"Note", fileMembers},
      {"Contact", itemMembers},
      {"Appointment", {"kind", "subject", "attribute", "position", "start"}},
      {"Tasks", itemMembers},
      {"Email", {"kind", "subject", "attribute", "entryId"}},
  };
  for (const auto& c : cases) {
    const auto result = RunProgram({"--device", device.Root().string(), "--json", "--search", c.kind, "plan"});
    ASSERT_EQ(result.exitCode, 0) << c.kind << ": " << result.err;
    // Needed before the next parse, which reads the whole output as one JSON document.
    ASSERT_EQ(Rows(result.out).size(), 1u) << c.kind << ": " << result.out;
    // ordered_json keeps members as they were written; plain json sorts them by name and would
    // hide a change of order.
    const auto row = nlohmann::ordered_json::parse(result.out);
    std::vector<std::string> members;
    for (const auto& member : row.items()) members.push_back(member.key());
    EXPECT_EQ(members, c.members) << c.kind << ": " << result.out;
    EXPECT_EQ(row["kind"], c.kind);
  }
}

// The times an item has, read back from the store in the device's zone; a
// time the item lacks is left out. New York: -05:00 in winter, -04:00 in
// summer, so a wrong instant shows in the offset as well as the hour.
TEST(JsonRowTimes, EachItemCarriesTheTimesItHas) {
  // Plan A runs across the change to summer time on 9 March 2008, so its start and end need
  // different offsets. Plan B and Plan F have no times at all.
  testing_support::TestDevice device(json{
      {"timeZone", "America/New_York"},
      {"lines", json::array({{{"name", "Cellular Line"}}})},
      {"appointments", json::array({{{"Subject", "Plan A"}, {"Start", "2008-03-05T23:00:00"},
                                     {"End", "2008-03-10T00:30:00"}},
                                    {{"Subject", "Plan B"}}})},
      {"tasks", json::array({{{"Subject", "Plan C"}, {"StartDate", "2008-03-01"}, {"DueDate", "2008-04-15"}},
                             {{"Subject", "Plan D"}, {"DueDate", "2008-01-02"}}})},
      {"stores", json::array({{{"name", "ActiveSync"},
                               {"folders", {{"Inbox", json::array({{{"subject", "Plan E"},
                                                                    {"delivered", "2008-03-05T23:59:00Z"}}})},
                                            {"Drafts", json::array({{{"subject", "Plan F"}}})}}}},
                              {{"name", "SMS"},
                               {"folders", {{"Inbox", json::array({{{"subject", "Plan G"}, {"senderName", "Plan"},
                                                                    {"delivered", "2008-07-01T12:00:00Z"}}})}}}}})}});
  ASSERT_TRUE(device.Ok()) << device.Error();
  // Times given in UTC are shifted: 23:59Z in March is 18:59 at -05:00, and 12:00Z in July is
  // 08:00 at -04:00. Tasks have dates only and come out as midnight in the device's zone. The SMS
  // row is looked up by its sender's name, which is its subject in the output.
  const struct {
    const char* kind;
    const char* subject;
    json times;  // the time members the row must carry, and no others
    bool phoneKind;
  } cases[] = {
      {"Appointment", "Plan A", {{"start", "2008-03-05T23:00:00-05:00"}, {"end", "2008-03-10T00:30:00-04:00"}}, false},
      {"Appointment", "Plan B", json::object(), false},
      {"Tasks", "Plan C", {{"start", "2008-03-01T00:00:00-05:00"}, {"due", "2008-04-15T00:00:00-04:00"}}, false},
      {"Tasks", "Plan D", {{"due", "2008-01-02T00:00:00-05:00"}}, false},
      {"Email", "Plan E", {{"delivered", "2008-03-05T18:59:00-05:00"}}, false},
      {"Email", "Plan F", json::object(), false},
      {"SMS", "Plan", {{"delivered", "2008-07-01T08:00:00-04:00"}}, true},
  };
  for (const auto& c : cases) {
    if (c.phoneKind && !Edition::hasPhoneKinds) continue;
    SCOPED_TRACE(std::string(c.kind) + " " + c.subject);
    const auto result = RunProgram({"--device", device.Root().string(), "--json", "--search", c.kind, "plan"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Set once the wanted row turns up. Without it a missing row would pass, as the checks inside
    // the loop would not run.
    bool seen = false;
    for (const auto& row : Rows(result.out)) {
      if (row["subject"] != c.subject) continue;
      seen = true;
      // Starts as an empty object because a default json is null, which does not equal the empty
      // object expected of items without times. Gathering the four names makes the comparison
      // catch an extra time as well as a missing one.
      json times = json::object();
      for (const char* name : {"start", "end", "due", "delivered"})
        if (row.contains(name)) times[name] = row[name];
      EXPECT_EQ(times, c.times) << row;
    }
    EXPECT_TRUE(seen) << result.out;
  }
}

// A host path that is not UTF-8 comes with its bytes in base64; a UTF-8 one
// without.
TEST(JsonRowPaths, AHostPathThatIsNotUtf8ComesWithItsBytes) {
  // U+F7FF is the device's name for the host byte 0xFF.
  testing_support::TestDevice device(json{{"files", {{{"path", "\\plan\uF7FF.doc"}, {"text", "x"}},
                                                     {{"path", "\\plan\u00e9.doc"}, {"text", "x"}}}}});
  ASSERT_TRUE(device.Ok()) << device.Error();
  const auto result = RunProgram({"--device", device.Root().string(), "--json", "--search", "File Name", "plan"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto rows = Rows(result.out);
  ASSERT_EQ(rows.size(), 2u) << result.out;
  int notUtf8 = 0;
  for (const auto& row : rows) {
    const std::string host = row["hostPath"];
    // This name is valid UTF-8, so the text alone gives the path exactly and no bytes may come
    // with it.
    if (host.ends_with("plan\u00e9.doc")) {
      EXPECT_FALSE(row.contains("hostPathBase64")) << row;
      continue;
    }
    ++notUtf8;
    ASSERT_TRUE(row.contains("hostPathBase64")) << row;
    std::string bytes;
    ASSERT_TRUE(host::DecodeBase64(row["hostPathBase64"], bytes)) << row;
    // The bytes are the full absolute path, not just the file name. The escape \xff ends at the
    // dot, which is no hexadecimal digit.
    EXPECT_EQ(bytes, std::filesystem::absolute(device.Root()).string() + "/fs/plan\xff.doc");
    EXPECT_TRUE(host.ends_with("plan\uFFFD.doc")) << "the text keeps a replacement character: " << host;
  }
  // Of the two rows exactly one took the branch with bytes, so both branches were checked.
  EXPECT_EQ(notUtf8, 1);
}

}  // namespace
