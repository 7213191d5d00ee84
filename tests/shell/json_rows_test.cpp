// --json: one JSON object a row with the row's own fields, against a small
// device whose values are known.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/run_program.h"
#include "tests/support/test_device.h"

namespace {

using nlohmann::json;
using shell_tests::RunProgram;

// Both contacts are here so that position can be tested: Ann Plan is the second entry of the
// array, which makes her position 2. The word plan occurs in the file's name and in her last name,
// and the file's text is 12 characters long, the size the file row must report.
json DeviceWithOneOfEach() {
  return {{"timeZone", "Europe/Berlin"},
          {"files", {{{"path", "\\My Documents\\Plan.doc"}, {"text", "twelve bytes"}, {"modified", "2008-07-01T09:30:00"}}}},
          {"contacts", json::array({{{"FirstName", "Bob"}}, {{"FirstName", "Ann"}, {"LastName", "Plan"}}})}};
}

// The output's lines, each parsed; a line that is no JSON fails the test.
std::vector<json> Rows(const std::string& out) {
  std::vector<json> rows;
  std::istringstream lines(out);
  // getline gives no extra row for the newline that ends the output, and empty output gives no
  // rows. A blank line between rows is parsed too and fails as one that is no JSON.
  for (std::string line; std::getline(lines, line);) {
    // The last argument turns exceptions off, so a bad line becomes a discarded value that the
    // check below reports with its text. It stays in the vector, which keeps the row count equal
    // to the line count.
    rows.push_back(json::parse(line, nullptr, false));
    EXPECT_FALSE(rows.back().is_discarded()) << line;
  }
  return rows;
}

class JsonRows : public ::testing::Test {
 protected:
  // A fatal failure here makes the test framework skip the test body, so no search runs on a
  // device that could not be made.
  void SetUp() override { ASSERT_TRUE(device_.Ok()) << device_.Error(); }
  std::vector<json> Search(const std::string& kind, const std::string& query) {
    const auto result = RunProgram({"--device", device_.Root().string(), "--json", "--search", kind, query});
    // EXPECT rather than ASSERT, since a fatal assertion needs a function that returns void.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return Rows(result.out);
  }

  testing_support::TestDevice device_{DeviceWithOneOfEach()};
};

TEST_F(JsonRows, AFileCarriesItsPathsSizeAndLocalTimeWithTheOffset) {
  const auto rows = Search("File Name", "plan");
  // Fatal, because the checks below index rows[0], which an empty vector does not have.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["kind"], "File Name");
  EXPECT_EQ(rows[0]["subject"], "Plan.doc");
  EXPECT_EQ(rows[0]["devicePath"], "\\My Documents\\Plan.doc");
  EXPECT_EQ(rows[0]["hostPath"], device_.HostPath("\\My Documents\\Plan.doc").string());
  EXPECT_EQ(rows[0]["size"], 12);
  // The device states 09:30 without an offset. July in Berlin is UTC+2, so the clock time stays as
  // it was and +02:00 is appended.
  EXPECT_EQ(rows[0]["modified"], "2008-07-01T09:30:00+02:00") << "summer time in Berlin";
}

TEST_F(JsonRows, AnItemCarriesItsPositionInItsFolder) {
  const auto rows = Search("Contact", "ann");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["kind"], "Contact");
  EXPECT_EQ(rows[0]["subject"], "Ann Plan");
  // Positions count from 1 over the whole folder, not over the hits: Ann is the one row found, yet
  // Bob before her makes her number 2.
  EXPECT_EQ(rows[0]["position"], 2);
}

TEST_F(JsonRows, AllItemsRowsCarryTheirTexts) {
  const auto rows = Search("All Items", "plan");
  // Without this the loop would pass on no rows at all.
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    EXPECT_EQ(row["kind"], "All Items");
    EXPECT_TRUE(row["subject"].is_string() && row["attribute"].is_string()) << row;
  }
}

// The members of each kind's row, in the order they are written.
TEST(JsonRowMembers, EachKindWritesItsOwnFieldsAfterTheTexts) {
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
  // Files end in the paths, size and time, folder items in their position, and an email in its
  // entryId instead of a position.
  const struct {
    const char* kind;
    std::vector<std::string> members;
  } cases[] = {
      {"File Name", fileMembers},
      {"Help", fileMembers},
      {"Note", fileMembers},
      {"Contact", itemMembers},
      {"Appointment", itemMembers},
      {"Tasks", itemMembers},
      {"Email", {"kind", "subject", "attribute", "entryId"}},
  };
  for (const auto& c : cases) {
    const auto result = RunProgram({"--device", device.Root().string(), "--json", "--search", c.kind, "plan"});
    ASSERT_EQ(result.exitCode, 0) << c.kind << ": " << result.err;
    // Comes before the parse below, which takes the output as one JSON document and would throw on
    // two rows.
    ASSERT_EQ(Rows(result.out).size(), 1u) << c.kind << ": " << result.out;
    // The plain json type sorts its keys, which would put attribute before kind. ordered_json
    // keeps them as written, so the order can be compared.
    const auto row = nlohmann::ordered_json::parse(result.out);
    std::vector<std::string> members;
    for (const auto& member : row.items()) members.push_back(member.key());
    EXPECT_EQ(members, c.members) << c.kind << ": " << result.out;
    EXPECT_EQ(row["kind"], c.kind);
  }
}

}  // namespace
