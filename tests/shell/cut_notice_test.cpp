// A search that fills its kind's table says so in one line on standard
// error; the rows and the exit status stay as they are.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/shell/run_program.h"
#include "tests/support/test_device.h"

namespace {

using nlohmann::json;
using shell_tests::RunProgram;

// Fills a device with a chosen number of matching contacts or files, searches it, and compares the
// row count and the exact text on standard error. The contacts share the first name that is
// searched for and differ in the number used as last name, so each one is a match of its own. The
// counts lie on both sides of the table limits, because the notice depends on the table being full
// and not on matches being lost.
json Contacts(int count) {
  json contacts = json::array();
  for (int i = 0; i < count; ++i) contacts.push_back({{"FirstName", "Ann"}, {"LastName", std::to_string(i)}});
  return contacts;
}

std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(CutNotice, NamesTheKindAndItsTableSizeWhenTheTableFills) {
  // All Items has room for more than 100 rows, so its row here expects the contact notice alone.
  const struct {
    int contacts;
    const char* kind;
    std::size_t rows;
    std::string err;
    const char* why;
  } cases[] = {
      {101, "Contact", 100, "Contact: the first 100 found are shown; the device keeps 100\n", "one over the table"},
      {100, "Contact", 100, "Contact: the first 100 found are shown; the device keeps 100\n",
       "a full table: the search stopped there, so more may be on the device"},
      {99, "Contact", 99, "", "room left: every match is shown"},
      {101, "All Items", 100, "Contact: the first 100 found are shown; the device keeps 100\n",
       "All Items names the part whose table filled"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    testing_support::TestDevice device(json{{"contacts", Contacts(c.contacts)}});
    // A failure here ends the whole test, the remaining cases included.
    ASSERT_TRUE(device.Ok()) << device.Error();
    const auto result = RunProgram({"--device", device.Root().string(), "--search", c.kind, "ann"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(Lines(result.out), c.rows);
    EXPECT_EQ(result.err, c.err);
  }
}

// All Items keeps at most 300 rows of all its parts together.
TEST(CutNotice, AllItemsNamesItsOwnLimit) {
  // 250 files and 100 contacts match. The file table stops at 200, and 200 + 100 fills the 300
  // rows of All Items exactly, so all three notices appear, the parts before the whole.
  json files = json::array();
  for (int i = 0; i < 250; ++i) files.push_back({{"path", "\\Ann " + std::to_string(i) + ".txt"}, {"text", "x"}});
  testing_support::TestDevice device(json{{"files", files}, {"contacts", Contacts(100)}});
  ASSERT_TRUE(device.Ok()) << device.Error();
  const auto result = RunProgram({"--device", device.Root().string(), "--search", "All Items", "ann"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(Lines(result.out), 300u);
  EXPECT_EQ(result.err,
            "File Name: the first 200 found are shown; the device keeps 200\n"
            "Contact: the first 100 found are shown; the device keeps 100\n"
            "All Items: the first 300 found are shown; the device keeps 300\n");
}

}  // namespace
