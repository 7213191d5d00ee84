// The command line explaining itself and taking options: --help, --version,
// kind names, --option and --show-options, and a store that cannot be read.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/edition.h"
#include "host/store/common/database.h"
#include "tests/shell/run_program.h"
#include "tests/support/test_device.h"

namespace {

using nlohmann::json;
using shell_tests::Outcome;
using shell_tests::operator+;
using shell_tests::Arguments;
using shell_tests::RunProgram;
using testing_support::TestDevice;
namespace fs = std::filesystem;

const std::string kProgram(Edition::programName);

// Holds one item for each search made below. The empty program folder is needed too: the tests
// write option.dat into it with std::ofstream, which creates a file but no missing folder.
json DeviceWithNotes() {
  return {
      {"lines", json::array({{{"name", "Cellular Line"}}})},
      {"files",
       {{{"path", "\\notes.txt"}, {"text", "x"}, {"modified", "2008-01-05T07:09:00"}},
        {{"path", "\\Program Files\\Vorel Find"}, {"dir", true}}}},
      {"contacts", json::array({{{"FirstName", "Ann"}, {"LastName", "Lee"}}})},
      {"stores",
       json::array({{{"name", "ActiveSync"},
                     {"folders",
                      {{"Inbox", {{{"subject", "Lunch"}, {"senderName", "Ann"}, {"sender", "ann@example.com"}}}}}}}})}};
}

class CommandLine : public ::testing::Test {
 protected:
  // A fatal failure here keeps googletest from running the test body, so no test goes on with a
  // device that was not built.
  void SetUp() override { ASSERT_TRUE(device_.Ok()) << device_.Error(); }
  // Comes first in the arguments of the fixture's runs. Without it the program would take the
  // default device of the user's data folder.
  Arguments Device() const { return {"--device", device_.Root().string()}; }
  fs::path OptionsFile() const { return device_.HostPath("\\Program Files\\Vorel Find\\option.dat"); }

  TestDevice device_{DeviceWithNotes()};
};

// The first newline must also be the last character: "a\n" gives 1 and 2 - 1, while "a\nb\n" gives
// 1 and 3. Empty text passes that comparison, because npos equals size_t 0 - 1, so the search for
// the expected words is what rules out silence.
void ExpectOneErrorLine(const Outcome& result, const std::string& expected, const std::string& why) {
  EXPECT_EQ(result.exitCode, 2) << why;
  EXPECT_EQ(result.out, "") << why;
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << why << ": one line: " << result.err;
  EXPECT_NE(result.err.find(expected), std::string::npos) << why << ": says " << expected << ": " << result.err;
}

TEST_F(CommandLine, HelpListsEveryOptionAndTheKindsOfThisDevice) {
  for (const char* help : {"--help", "-h"}) {
    const Outcome result = RunProgram(Device() + Arguments{help});
    EXPECT_EQ(result.exitCode, 0) << help << ": " << result.err;
    EXPECT_EQ(result.err, "") << help;
    // The entry "\n  -- " looks for the bare double dash at the start of a help line. The space
    // after the dashes keeps it from matching longer options such as --device.
    for (const char* option :
         {"--device DIR", "--zoom N", "1 to 8", "--script FILE", "--window", "--screenshot FILE", "--search KIND",
          "--match-case", "--option NAME=VALUE", "--show-options", "\n  -- ", "--version"})
      EXPECT_NE(result.out.find(option), std::string::npos) << help << " names " << option;
    // Checks the order and the separator of the kinds as well as their names.
    EXPECT_NE(result.out.find("All Items, File Name"), std::string::npos) << result.out;
    // Compares presence with the edition's flag, so a phone kind that is missing and one that
    // should not be there both fail.
    EXPECT_EQ(result.out.find("Phone Call") != std::string::npos, Edition::hasPhoneKinds)
        << "the phone kinds where this edition has them on a device with a phone";
  }
}

TEST(CommandLineVersion, NamesTheProgramAndTheProjectVersion) {
  const Outcome result = RunProgram({"--version"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, kProgram + " " + FINDER_VERSION + "\n");
}

TEST_F(CommandLine, KindsAreNamedInAnyCaseWithDashOrUnderscore) {
  struct Case {
    const char* kind;
    const char* query;
    const char* expected;  // the start of the output
  };
  // The expected text is only a prefix. For file-name it is empty and matches whatever is printed,
  // so that row checks just that the kind is accepted with status 0.
  const Case cases[] = {
      {"contact", "ann", "Ann Lee\t"},
      {"CONTACT", "ann", "Ann Lee\t"},
      {"file-name", "notes", ""},  // found by no default file group, but a valid kind
      {"all_items", "notes", "notes.txt\t"},
      {"All-Items", "notes", "notes.txt\t"},
      {"email", "lunch", "Lunch\t"},
  };
  for (const auto& c : cases) {
    const Outcome result = RunProgram(Device() + Arguments{"--search", c.kind, c.query});
    EXPECT_EQ(result.exitCode, 0) << c.kind << ": " << result.err;
    // substr from position 0 does not throw on output shorter than the prefix; the comparison then
    // fails and prints what came out.
    EXPECT_EQ(result.out.substr(0, std::string(c.expected).size()), c.expected) << c.kind << ": " << result.out;
  }
}

TEST_F(CommandLine, BadArgumentsNameWhatIsWrongAndWhatIsAllowed) {
  struct Case {
    Arguments arguments;
    std::string expected;
    const char* why;
  };
  // The values sit just past their limits where there is one: zoom 9 against 8, an ending of ten
  // characters against nine, and 30 February, which is well formed but no day even in the leap
  // year 2008.
  const Case cases[] = {
      {Device() + Arguments{"--search", "files", "a"}, "All Items, File Name", "an unknown kind lists the valid ones"},
      {Device() + Arguments{"--frobnicate"}, "unknown option --frobnicate", "an unknown option is named"},
      {Device() + Arguments{"--zoom", "9"}, "--zoom: expected a whole number from 1 to 8, found \"9\"",
       "a zoom out of range"},
      {Device() + Arguments{"--zoom"}, "--zoom needs a value", "an option without its value"},
      {Device() + Arguments{"--search", "File Name", "a", "--option", "fileAll=2"}, "fileAll: expected 0 or 1",
       "a flag that is no flag"},
      {Device() + Arguments{"--search", "File Name", "a", "--option", "mailDate=2008-02-30"},
       "mailDate: expected a date YYYY-MM-DD", "a day that does not exist"},
      {Device() + Arguments{"--search", "File Name", "a", "--option", "fileTypedExt=abcdefghij"},
       "at most 9 characters", "an ending longer than the field"},
      {Device() + Arguments{"--search", "File Name", "a", "--option", "colour=1"}, "no option \"colour\"",
       "an unknown option field"},
      {Device() + Arguments{"--search", "File Name", "a", "--option", "fileAll"}, "expected NAME=VALUE",
       "an option without its value"},
      {Device() + Arguments{"--option", "fileAll=1"}, "--option applies to --search only", "an option for no search"},
      {Device() + Arguments{"--search", "File Name", "a", "--show-options"}, "cannot be combined", "two things to do"},
  };
  for (const auto& c : cases) ExpectOneErrorLine(RunProgram(c.arguments), c.expected, c.why);
  // An edition with phone kinds accepts this name, so the check holds only where they are absent.
  if constexpr (!Edition::hasPhoneKinds)
    ExpectOneErrorLine(RunProgram(Device() + Arguments{"--search", "sms", "a"}), "no kind \"sms\"",
                       "no phone kinds in this edition");
}

TEST_F(CommandLine, OptionsOnTheCommandLineApplyToThisSearchOnly) {
  struct Case {
    Arguments options;
    std::string expected;
    const char* why;
  };
  // Run in turn on one device. The first row shows that notes.txt is not found without options,
  // which makes the later hits the work of the options given.
  const Case cases[] = {
      {{}, "", "the stored options (the defaults) search Word and Excel only"},
      {{"--option", "fileAll=1"}, "notes.txt\ttxt ", "All Files"},
      {{"--option", "fileTyped=1", "--option", "fileTypedExt=txt"}, "notes.txt\ttxt ", "a typed ending"},
      {{"--option", "fileTyped=1", "--option", "fileTypedExt=doc"}, "", "a typed ending that does not match"},
  };
  for (const auto& c : cases) {
    const Outcome result = RunProgram(Device() + Arguments{"--search", "File Name", "notes"} + c.options);
    EXPECT_EQ(result.exitCode, 0) << c.why << ": " << result.err;
    EXPECT_EQ(result.out.substr(0, c.expected.size()), c.expected) << c.why << ": " << result.out;
    // An empty prefix matches any output, so this line is what requires the first and last rows to
    // print nothing.
    EXPECT_EQ(result.out.empty(), c.expected.empty()) << c.why << ": " << result.out;
  }
  // Checked after all the runs, so a file left by any one of them is caught.
  EXPECT_FALSE(fs::exists(OptionsFile())) << "an option given on the command line is never saved";
}

TEST_F(CommandLine, ShowOptionsPrintsTheStoredRecord) {
  // Starts from zeroes, so a field that is not set below must print as 0, as fileWord does.
  SearchOptions stored{};
  stored.fileAll = 1;
  stored.fileTypedExt.Assign(u"txt");
  // The fields run year, month, day of week, day: the 3 after the month is Wednesday and the 5 is
  // the day, hence 2008-03-05 in the output.
  stored.mailDate = SystemTime{2008, 3, 3, 5, 0, 0, 0, 0};
  // The file is the bare memory image of the record. The stream is a temporary, so it is flushed
  // and closed at the end of this statement, before the program reads the file.
  std::ofstream(OptionsFile(), std::ios::binary).write(reinterpret_cast<const char*>(&stored), sizeof stored);

  const Outcome result = RunProgram(Device() + Arguments{"--show-options"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  for (const char* line : {"fileWord=0\n", "fileAll=1\n", "fileTypedExt=txt\n", "mailDate=2008-03-05\n"})
    EXPECT_NE(result.out.find(line), std::string::npos) << line << " in " << result.out;
  EXPECT_EQ(result.out.find("callMissed=") != std::string::npos, Edition::hasPhoneKinds) << result.out;

  const Outcome search = RunProgram(Device() + Arguments{"--search", "File Name", "notes"});
  // Ten characters are "notes.txt" and its tab. The default options do not find this file, so the
  // hit comes from the stored fileAll.
  EXPECT_EQ(search.out.substr(0, 10), "notes.txt\t") << "the search uses the stored options: " << search.out;
}

TEST_F(CommandLine, OptionsOfTheOtherEditionAreReadAndSaidSo) {
  using Other = EditionTraits<kEditionKind == EditionKind::Finder ? EditionKind::Legacy : EditionKind::Finder>;
  // This file and the one written later hold nothing but zero bytes, so their length is all that
  // tells the two editions' records apart.
  const std::string otherSize(sizeof(Other::SearchOptions), '\0');
  std::ofstream(OptionsFile(), std::ios::binary) << otherSize;
  const Outcome result = RunProgram(Device() + Arguments{"--search", "contact", "ann"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
  EXPECT_NE(result.err.find(std::string(Other::programName) + "'s options"), std::string::npos) << result.err;

  // Opening the stream truncates, so no bytes of the other edition's record remain behind this
  // one.
  std::ofstream(OptionsFile(), std::ios::binary) << std::string(sizeof(SearchOptions), '\0');
  EXPECT_EQ(RunProgram(Device() + Arguments{"--search", "contact", "ann"}).err, "")
      << "this edition's own record is read quietly";
}

TEST_F(CommandLine, AStoreThatCannotBeReadIsAnErrorNotSilence) {
  const fs::path store = device_.Root() / "store.db";
  // The kinds that read the store, All Items among them because it includes such kinds.
  std::vector<const char*> kinds = {"Contact", "Email", "Tasks", "All Items"};
  if constexpr (Edition::hasPhoneKinds) kinds.insert(kinds.end(), {"SMS", "Phone Call"});
  // Runs each of these kinds against the store as it stands and expects the path followed by the
  // cause. File Name is run as well, to show that a broken store does not stop a search that has
  // no need of it.
  const auto expectEveryKindFails = [&](const std::string& cause, const std::string& why) {
    for (const char* kind : kinds)
      ExpectOneErrorLine(RunProgram(Device() + Arguments{"--search", kind, "a"}), store.string() + ": " + cause,
                         why + " (" + kind + ")");
    const Outcome files = RunProgram(Device() + Arguments{"--search", "File Name", "a"});
    EXPECT_EQ(files.exitCode, 0) << why << ": the file kinds read no store: " << files.err;
  };
  {
    // A writer holding the store's lock for longer than a read waits.
    auto writer = host::Database::Open(store, host::OpenMode::ReadWrite);
    // The transaction stays open while the searches run. The enclosing block destroys the writer
    // before the file is overwritten below.
    ASSERT_TRUE(writer && writer->Execute("BEGIN EXCLUSIVE"));
    expectEveryKindFails("cannot be read as a database (database is locked)", "a locked store");
  }
  // A SQLite file begins with a fixed header, which 4096 copies of one byte do not have.
  std::ofstream(store, std::ios::trunc | std::ios::binary) << std::string(4096, '\x5a');
  expectEveryKindFails("cannot be read as a database (file is not a database)", "a store of random bytes");
  // create_directory cannot make a folder where a file of that name stands, so the file goes
  // first.
  fs::remove(store);
  fs::create_directory(store);
  expectEveryKindFails("not a regular file", "a folder in place of the store");
  fs::remove(store);
  // With the folder removed there is no store at all. That is a valid state, unlike the three
  // before it: status 0 and nothing on either stream.
  const Outcome quiet = RunProgram(Device() + Arguments{"--search", "Contact", "ann"});
  EXPECT_EQ(quiet.exitCode, 0) << "a device without store.db has files only: " << quiet.err;
  EXPECT_EQ(quiet.out, "");
  EXPECT_EQ(quiet.err, "");
}

}  // namespace
