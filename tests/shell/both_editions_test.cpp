// Both editions used in turn on one device made by the device tool: each
// keeps its options in its own program folder, so a session of one never
// spoils the other's. On a device whose device.json names one program file
// for both, an options file of the other edition's size is still read, and
// every kind of run says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <string>
#include <vector>

#include "core/edition.h"
#include "core/options.h"
#include "tests/shell/run_program.h"
#include "tests/support/edition_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_device.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using shell_tests::Arguments;
using shell_tests::Outcome;
using shell_tests::operator+;

constexpr std::string_view kOtherProgram = Edition::hasPhoneKinds ? "finder-legacy" : "finder";
constexpr std::uintmax_t kOtherOptionsSize = Edition::hasPhoneKinds ? 156 : 188;

Outcome RunEdition(std::string_view program, const Arguments& arguments) {
  return shell_tests::RunBuilt("launcher/" + std::string(program), arguments);
}

// A session of `program` on the device that closes the main dialog at once,
// which saves the options; its exit code.
int RunSession(std::string_view program, const fs::path& device) {
  testing_support::ProgramSession session(testing_support::ProgramStart{
      testing_support::BuiltProgram("launcher/" + std::string(program)).string(), "--device", device.string(),
      "--script", "-"});
  session.Send("close");
  session.Finish();
  return session.Result().exitCode;
}

// The size of a file; 0 when it is missing.
std::uintmax_t SizeOf(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  return ec ? 0 : size;
}

// A message found by its sender alone: the sender test is on by default in
// both editions, and each keeps that flag at another offset of its record.
constexpr const char* kFixture = R"({"stores": [{"name": "ActiveSync", "folders": {"Inbox": [
    {"subject": "Budget", "sender": "ann@example.com", "delivered": "2008-03-05T10:00:00Z"}]}}]})";
constexpr const char* kFound = "Budget\tfrom ann@example.com\n";

TEST(BothEditions, EachKeepsItsOptionsAfterASessionOfTheOther) {
  testing_support::TempDir dir;
  std::string error;
  const auto device = testing_support::DeviceMadeByTool(kFixture, dir.Path(), error);
  ASSERT_TRUE(device) << error;
  const Arguments onDevice{"--device", device->root.string()};
  const Arguments search = onDevice + Arguments{"--search", "Email", "ann"};
  const std::string self(Edition::programName);

  // This edition's session writes its options; then the other edition's does.
  for (const std::string& program : {self, std::string(kOtherProgram)}) {
    SCOPED_TRACE(program + "'s session");
    EXPECT_EQ(RunSession(program, device->root), 0);
    const Outcome found = RunEdition(program, search);
    EXPECT_EQ(found.out, kFound) << found.err;
    EXPECT_EQ(found.err, "");
  }
  // This edition's options are still its own.
  const Outcome again = RunEdition(self, search);
  EXPECT_EQ(again.out, kFound);
  EXPECT_EQ(again.err, "");

  const fs::path folder = testing_support::EditionProgramFolder(device->root);
  EXPECT_EQ(SizeOf(folder / "option.dat"), sizeof(SearchOptions));
  EXPECT_TRUE(fs::exists(folder / "Vorel Find For PPC_user_manual.htm"));
  const fs::path programFiles = device->FileSystemRoot() / "Program Files";
  EXPECT_EQ(SizeOf(programFiles / "Vorel Find" / "option.dat"), 188u);
  EXPECT_EQ(SizeOf(programFiles / "Vorel Find Legacy" / "option.dat"), 156u);
}

// Where the device tool puts each edition's program, and so its options and
// its copy of the user manual: a folder of its own unless the fixture names
// one program file for both.
TEST(BothEditions, TheDeviceToolGivesEachEditionAFolderUnlessTheFixtureNamesOne) {
  const struct {
    const char* fixture;
    std::vector<std::string> manuals;  // the folders below \Program Files holding a manual
    const char* why;
  } cases[] = {
      {"{}", {"Vorel Find", "Vorel Find Legacy"}, "no program file named: one folder per edition"},
      {R"({"programFile": "\\Program Files\\Tools\\search.exe"})", {"Tools"},
       "one program file: both editions share its folder, as before"},
      {R"({"programFiles": {"finder-legacy": "\\Program Files\\Old\\finder-legacy.exe"}})",
       {"Old", "Vorel Find"}, "one edition named: the other uses the default program file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    testing_support::TempDir dir;
    std::string error;
    const auto device = testing_support::DeviceMadeByTool(c.fixture, dir.Path(), error);
    ASSERT_TRUE(device) << error;
    std::vector<std::string> manuals;
    for (const auto& entry : fs::directory_iterator(device->FileSystemRoot() / "Program Files"))
      if (fs::exists(entry.path() / "Vorel Find For PPC_user_manual.htm")) manuals.push_back(entry.path().filename());
    std::sort(manuals.begin(), manuals.end());
    EXPECT_EQ(manuals, c.manuals);
  }
}

// One program file named for both editions: the other edition's options
// file is read as this edition's, and the run says so.
TEST(BothEditions, AnOptionsFileOfTheOtherEditionIsReportedByEveryKindOfRun) {
  testing_support::TestDevice device(json{{"programFile", "\\Program Files\\Shared\\finder.exe"}});
  ASSERT_TRUE(device.Ok()) << device.Error();
  const fs::path options = device.HostPath("\\Program Files\\Shared\\option.dat");
  fs::create_directories(options.parent_path());
  const std::string expected = options.string() + " is " + std::to_string(kOtherOptionsSize) +
                               " bytes, the size of " + std::string(kOtherProgram) + "'s options; it is read as " +
                               std::string(Edition::programName) + "'s " + std::to_string(sizeof(SearchOptions)) +
                               "-byte options";
  const Arguments onDevice{"--device", device.Root().string()};
  for (const std::uintmax_t size : {kOtherOptionsSize, std::uintmax_t{sizeof(SearchOptions)}}) {
    const bool other = size == kOtherOptionsSize;
    SCOPED_TRACE(other ? "the other edition's size" : "this edition's size");
    std::ofstream(options, std::ios::binary | std::ios::trunc) << std::string(size, '\0');

    const Outcome search = shell_tests::RunProgram(onDevice + Arguments{"--search", "Contact", "ann"});
    EXPECT_EQ(search.exitCode, 0);
    EXPECT_EQ(search.err, other ? std::string(Edition::programName) + ": " + expected + "\n" : "");

    testing_support::ProgramSession program(testing_support::ScriptedProgram(device.Root()));
    program.Send("close");
    program.Finish();
    const auto session = program.Result();
    EXPECT_EQ(session.exitCode, 0);
    const auto warnings = session.Events("optionsFileWarning");
    ASSERT_EQ(warnings.size(), other ? 1u : 0u) << session.output;
    if (other) {
      EXPECT_EQ(warnings[0]["message"], expected);
      EXPECT_EQ(warnings[0]["size"], kOtherOptionsSize);
      // Told before the main dialog opens.
      EXPECT_LT(session.output.find("optionsFileWarning"), session.output.find("\"dialog\""));
    }
  }
}

}  // namespace
