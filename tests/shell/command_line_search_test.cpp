// The command-line search, run as a separate process of this edition.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/edition.h"
#include "host/store/common/database.h"
#include "tests/shell/run_program.h"
#include "tests/support/test_device.h"

namespace {

using nlohmann::json;
using testing_support::TestDevice;

using shell_tests::Arguments;
using shell_tests::Outcome;
using shell_tests::RunProgram;
using shell_tests::operator+;

// The values are chosen for the exact outputs below: UTC lets stored times print unshifted, "any
// text" gives a size of 8 bytes, the second file name has 29 characters before its ending, and the
// task subject contains a tab and a line break.
json SmallDevice() {
  return {{"timeZone", "UTC"},
          {"lines", json::array({{{"name", "Cellular Line"}}})},
          {"files",
           {{{"path", "\\My Documents\\Budget.doc"}, {"text", "any text"}, {"modified", "2008-01-05T07:09:00"}},
            {{"path", "\\abcdefghijklmnopqrstuvwxyz012.txt"}, {"text", "x"}},
            // The program's folder, so that a write of option.dat would succeed.
            {{"path", "\\Program Files\\Vorel Find"}, {"dir", true}}}},
          {"tasks", json::array({{{"Subject", "Pay\trent\nnow"}}})},
          {"stores", json::array({{{"name", "SMS"},
                                   {"folders",
                                    {{"Inbox",
                                      {{{"subject", "See you at 5"},
                                        {"senderName", "Ann Lee"},
                                        {"sender", "+1 (555) 123-4567"},
                                        {"delivered", "2008-03-05T10:00:00Z"}}}}}}}})}};
}

class CommandLineSearch : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device_.Ok()) << device_.Error(); }
  Arguments Device() const { return {"--device", device_.Root().string()}; }

  TestDevice device_{SmallDevice()};
};

TEST_F(CommandLineSearch, PrintsOneLinePerRow) {
  const auto result = RunProgram(Device() + Arguments{"--search", "File Name", "budget"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // A row is the name, a tab and the attribute text, whose parts are separated by two blanks.
  // Month and day come without leading zeros and with backslashes between them, so
  // 2008-01-05T07:09 prints as 1\5\2008 7:09.
  EXPECT_EQ(result.out, "Budget.doc\tWord  1\\5\\2008 7:09  8 byte  \\My Documents\\Budget.doc\n");
  EXPECT_EQ(result.err, "");
}

TEST_F(CommandLineSearch, TabInsideATextIsPrintedAsABlank) {
  const auto result = RunProgram(Device() + Arguments{"--search", "Tasks", "rent"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The line break in the subject becomes a blank just like the tab. So the one tab left separates
  // the name from the rest, and a row stays on one line.
  EXPECT_EQ(result.out, "Pay rent now\tTask  \n");
}

TEST_F(CommandLineSearch, QuietResults) {
  struct Case {
    Arguments arguments;
    const char* why;
  };
  // Finding nothing is a success with exit code 0. The third case differs from the search that
  // finds Budget.doc by case and by --match-case, which here stands between the kind and the
  // query.
  const Case cases[] = {
      {{"--search", "File Name", "zzq"}, "nothing found"},
      {{"--search", "File Name", ""}, "an empty query prints nothing"},
      {{"--search", "File Name", "--match-case", "BUDGET"}, "Match Case: the name test is exact"},
  };
  for (const auto& c : cases) {
    const auto result = RunProgram(Device() + c.arguments);
    EXPECT_EQ(result.exitCode, 0) << c.why << ": " << result.err;
    EXPECT_EQ(result.out, "") << c.why;
  }
}

TEST_F(CommandLineSearch, CutsTheQueryLikeTheFindBox) {
  // The name holds the first 29 characters of the query but not the 30th.
  const std::string name29 = "abcdefghijklmnopqrstuvwxyz012";
  const auto result = RunProgram(Device() + Arguments{"--search", "All Items", name29 + "Z"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, name29 + ".txt\t\\" + name29 + ".txt\n");
}

TEST_F(CommandLineSearch, PhoneKindsOnlyWhereTheEditionAndDeviceHaveThem) {
  const auto result = RunProgram(Device() + Arguments{"--search", "SMS", "ann"});
  if constexpr (Edition::hasPhoneKinds) {
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The number loses its blanks and parentheses but keeps the hyphen: +1 (555) 123-4567 becomes
    // +1555123-4567. The time parts have no leading zeros, so 10:00:00 prints as 10:0:0.
    EXPECT_EQ(result.out, "Ann Lee\t+1555123-4567  3/5/2008  10:0:0\n");
  } else {
    // Without phone kinds the name SMS is refused as an argument and has to appear in the error,
    // although the device does have an SMS store.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("SMS"), std::string::npos) << result.err;
  }
}

TEST_F(CommandLineSearch, NeverWritesTheOptionsFile) {
  RunProgram(Device() + Arguments{"--search", "File Name", "budget"});
  EXPECT_FALSE(std::filesystem::exists(device_.HostPath("\\Program Files\\Vorel Find\\option.dat")));
}

// Copies the file unchanged: binary mode and stream buffer iterators skip no whitespace. A file
// that cannot be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A store.db that cannot be read as a store: every search of the store's
// kinds ends quietly with nothing found, at once, and leaves the file as it
// was. The files of the device are still found.
TEST_F(CommandLineSearch, AStoreThatCannotBeReadIsSaidAndStaysAsItWas) {
  const auto store = device_.Root() / "store.db";
  // Taken before the loop, because the cases delete the store and two of them are built from
  // pieces of this good copy.
  const std::string good = ReadBytes(store);
  std::string random(8192, '\0');
  unsigned seed = 7;
  // The fixed seed makes the same bytes in each run, so a failure can be repeated. Unsigned
  // arithmetic wraps at 32 bits by rule: seed 7 becomes 3429651764, shifted right by 16 that is
  // 52332, and its low byte, 108, is the first one stored.
  for (char& byte : random) byte = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
  const struct {
    const char* why;
    // Returns nothing, as ASSERT_EQ requires of the function around it. A failed ASSERT_EQ in
    // there leaves just the lambda, and the loop goes on with its checks.
    std::function<void()> make;
  } cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(store.c_str(), 0644), 0); }},
      {"a directory", [&] { std::filesystem::create_directory(store); }},
      {"truncated", [&] { std::ofstream(store, std::ios::binary) << good.substr(0, good.size() / 3); }},
      {"random bytes", [&] { std::ofstream(store, std::ios::binary) << random; }},
      {"the SQLite header and random pages",
       [&] { std::ofstream(store, std::ios::binary) << good.substr(0, 100) + random; }},
  };
  const char* kinds[] = {"Tasks", "Contact", "Email", Edition::hasPhoneKinds ? "SMS" : "Appointment"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // remove_all copes with what the round before left, be it a file, a FIFO or a folder, and with
    // nothing there. Otherwise mkfifo and create_directory would find the name taken.
    std::filesystem::remove_all(store);
    c.make();
    // Opening a FIFO for reading would block this test as well, so just regular files are read for
    // the comparison.
    const std::string before = std::filesystem::is_regular_file(store) ? ReadBytes(store) : "";
    for (const char* kind : kinds) {
      // Not silence: one line naming the store, exit 2.
      const auto result = RunProgram(Device() + Arguments{"--search", kind, "a"});
      EXPECT_EQ(result.exitCode, 2) << kind << ": " << result.err;
      EXPECT_EQ(result.out, "") << kind;
      EXPECT_NE(result.err.find(store.string() + ": "), std::string::npos) << kind << ": " << result.err;
    }
    const auto files = RunProgram(Device() + Arguments{"--search", "File Name", "budget"});
    EXPECT_EQ(files.exitCode, 0) << files.err;
    EXPECT_NE(files.out.find("Budget.doc"), std::string::npos);
    if (std::filesystem::is_regular_file(store)) {
      // A search may not repair, empty or recreate a damaged store; the bytes must be the same
      // after the searches as before.
      EXPECT_EQ(ReadBytes(store), before);
    }
  }
  std::filesystem::remove_all(store);
}

// Another process holds the store locked for writing during the search:
// the search waits a moment, then finds nothing and ends.
TEST_F(CommandLineSearch, AStoreLockedByAWriterIsSaid) {
  auto writer = host::Database::Open(device_.Root() / "store.db", host::OpenMode::ReadWrite);
  // Setting rowid to itself makes this a real write that changes no data, so the task can be found
  // unaltered afterwards. The update touches one table, yet the Email search must fail too, as
  // SQLite locks the database as a whole.
  ASSERT_TRUE(writer && writer->Execute("BEGIN EXCLUSIVE; UPDATE pim_tasks SET rowid = rowid"));
  for (const char* kind : {"Tasks", "Email"}) {
    const auto result = RunProgram(Device() + Arguments{"--search", kind, "rent"});
    EXPECT_EQ(result.exitCode, 2) << kind << ": " << result.err;
    EXPECT_EQ(result.out, "") << kind;
    EXPECT_NE(result.err.find("database is locked"), std::string::npos) << kind << ": " << result.err;
  }
  // Ends the transaction and with it the lock. The same search then succeeds, which shows that the
  // refusals came from the lock and not from the store's content.
  EXPECT_TRUE(writer->Execute("COMMIT"));
  const auto result = RunProgram(Device() + Arguments{"--search", "Tasks", "rent"});
  EXPECT_EQ(result.out, "Pay rent now\tTask  \n") << "found again once the writer is done";
}

TEST(CommandLineSearchErrors, ClearLineAndExitTwo) {
  // An empty device.json object has no phone line, which is why this test does not use the
  // fixture: there Phone Call would be a valid kind in the edition that has it.
  TestDevice withoutPhone(json::object());
  ASSERT_TRUE(withoutPhone.Ok());
  testing_support::TempDir empty;
  const Arguments device{"--device", withoutPhone.Root().string()};
  testing_support::TempDir scripts;
  const auto fifo = scripts.Path() / "fifo.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  struct Case {
    Arguments arguments;
    const char* why;
  };
  // Covers the kind, the number of queries, the device folder and the script in turn. The two
  // device cases differ: one path does not exist, the other is an existing but empty folder.
  const Case cases[] = {
      {device + Arguments{"--search", "Phone Call", "ann"}, "no phone on this device"},
      {device + Arguments{"--search", "Files", "ann"}, "not a Type list text"},
      {device + Arguments{"--search", "File Name"}, "no query"},
      {device + Arguments{"--search"}, "no kind"},
      {device + Arguments{"--search", "File Name", "a", "b"}, "two queries"},
      {{"--device", (empty.Path() / "none").string(), "--search", "File Name", "a"}, "no device"},
      {{"--device", empty.Path().string(), "--search", "File Name", "a"}, "a folder that is not a device"},
      // Opening a FIFO to read would wait for a writer.
      {device + Arguments{"--script", fifo.string()}, "a script that is a FIFO"},
      {device + Arguments{"--script", scripts.Path().string()}, "a script that is a folder"},
  };
  for (const auto& c : cases) {
    const auto result = RunProgram(c.arguments);
    EXPECT_EQ(result.exitCode, 2) << c.why;
    EXPECT_EQ(result.out, "") << c.why;
    // Needed for the line check below, which an empty text would pass: npos and size_t 0 minus 1
    // are the same number.
    EXPECT_FALSE(result.err.empty()) << c.why;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << c.why << ": one line: " << result.err;
  }
}

}  // namespace
