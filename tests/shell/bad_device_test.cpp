// A device whose device.json is bad in any way: every command of the program
// says what is wrong in one line naming the file and the key, ends with exit
// code 2, and writes nothing.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/shell/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_device.h"

namespace {

using nlohmann::json;
using shell_tests::Outcome;
using shell_tests::operator+;
using shell_tests::Arguments;
using shell_tests::Describe;
using shell_tests::RunProgram;
namespace fs = std::filesystem;

// A device with the program's folder, so that a write of option.dat would succeed.
json DeviceWithProgramFolder() {
  // In nlohmann::json's brace syntax a list made up of name and value pairs becomes an object, and
  // another list becomes an array. "files" is therefore an array holding one object with the
  // members "path" and "dir".
  return {{"files", {{{"path", "\\Program Files\\Vorel Find"}, {"dir", true}}}}};
}

// Starts from a device that was created without error and then damages device.json alone, so a
// refusal can be put down to that file. GoogleTest builds a new fixture for each test, so the
// damage does not reach the next one.
class BadDevice : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device_.Ok()) << device_.Error(); }

  fs::path DeviceJson() const { return device_.Root() / "device.json"; }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the next program run reads it. The old content is dropped, which keeps a shorter text
  // from ending in remains of a longer one.
  void ReplaceDeviceJson(const std::string& text) const { std::ofstream(DeviceJson(), std::ios::trunc) << text; }

  // Runs every kind of command on the device and checks each refuses it
  // with one line holding `expected`, exit code 2, and nothing written.
  void ExpectEveryCommandRefuses(const std::string& expected, const std::string& why) const {
    // The output folder lies apart from the device folder, so a screenshot could be written there
    // whatever state the device is in.
    const Arguments device = {"--device", device_.Root().string()};
    const auto screenshot = output_.Path() / "screen.png";
    // Each runs with its input closed.
    const Arguments commands[] = {
        device + Arguments{"--search", "File Name", "a"},
        device + Arguments{"--script", "-"},
        device + Arguments{"--screenshot", screenshot.string()},
    };
    // The checks are EXPECT, not ASSERT, so one failing command does not hide the results of the
    // others; `why` and the command in the message tell the runs apart.
    for (const auto& command : commands) {
      const Outcome result = RunProgram(command);
      EXPECT_EQ(result.exitCode, 2) << why << ": " << Describe(command) << ": " << result.err;
      EXPECT_EQ(result.out, "") << why << ": " << Describe(command);
      // Holds when the first line break is also the last character: for "bad\n" both sides are 3.
      // An empty text would pass as well, because npos equals size_t 0 minus 1, but the two checks
      // below fail on it.
      EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << why << ": one line: " << result.err;
      EXPECT_NE(result.err.find(DeviceJson().string()), std::string::npos) << why << ": names the file: " << result.err;
      EXPECT_NE(result.err.find(expected), std::string::npos) << why << ": says " << expected << ": " << result.err;
    }
    // Checked once after the loop, since a file left by one of the three commands would still be
    // there.
    EXPECT_FALSE(fs::exists(screenshot)) << why;
    EXPECT_FALSE(fs::exists(device_.HostPath("\\Program Files\\Vorel Find\\option.dat"))) << why;
  }

  testing_support::TestDevice device_{DeviceWithProgramFolder()};
  testing_support::TempDir output_;
};

TEST_F(BadDevice, EachBadSettingIsNamed) {
  struct Case {
    const char* deviceJson;
    const char* expected;  // in the error line
    const char* why;
  };
  const Case cases[] = {
      {R"({"colour": "blue"})", "unknown key \"colour\"", "a key that is no setting"},
      {R"({"screen": {"width": 0, "height": 320}})", "screen.width", "a screen side below 1"},
      {R"({"screen": {"width": 240, "height": 5000}})", "screen.height", "a screen side above 4096"},
      {R"({"screen": {"width": 240}})", "screen.height", "a screen side missing"},
      {R"({"screen": {"width": 240, "height": 320, "depth": 16}})", "screen: unknown key \"depth\"",
       "an unknown key inside a setting"},
      {R"({"timeZone": "Mars/Olympus_Mons"})", "timeZone: unknown time zone", "a zone the database does not know"},
      {R"({"timeZone": 1})", "timeZone: expected string", "a zone that is no text"},
      {R"({"programFile": "\\Program Files\\..\\..\\finder.exe"})", "programFile", "a program file outside the device"},
      {R"({"programFiles": {"finder": "\\Program Files\\..\\..\\finder.exe"}})",
       "programFiles.finder: not a device path", "an edition's program file outside the device"},
      {R"({"programFiles": {"finder-lite": "\\finder.exe"}})", "programFiles: unknown program \"finder-lite\"",
       "a program that is no edition"},
      {R"({"programFiles": ["\\finder.exe"]})", "programFiles: expected object", "program files that are no table"},
      {R"({"lines": [{"name": 7}]})", "lines[0].name: expected string", "a line name that is no text"},
      {R"({"lines": [{"name": "Modem", "fail": "dial"}]})", "lines[0].fail", "a step the phone test does not have"},
      {R"({"lines": {"name": "Cellular Line"}})", "lines: expected array", "lines that are no list"},
      {R"({"phone": "yes"})", "phone: expected boolean", "a phone flag that is no boolean"},
      {R"({"pim": "off"})", "pim: expected \"available\" or \"unavailable\"", "an unknown availability"},
      {R"({"callLog": true})", "callLog: expected string", "an availability that is no text"},
      {R"({"programs": {"\\windows\\fexplore.exe": []}})", "programs[", "a program with an empty host command"},
      {R"([1, 2])", "expected an object", "device.json that is no object"},
      {R"({"screen": )", "not valid JSON", "device.json cut short"},
  };
  for (const auto& c : cases) {
    ReplaceDeviceJson(c.deviceJson);
    ExpectEveryCommandRefuses(c.expected, c.why);
  }
}

TEST_F(BadDevice, OnlyARegularFileIsRead) {
  // The regular file has to go first: create_directory does not replace a file that has the same
  // name.
  fs::remove(DeviceJson());
  fs::create_directory(DeviceJson());
  ExpectEveryCommandRefuses("not a regular file", "device.json is a folder");

  // fs::remove also deletes an empty folder. Without it mkfifo would fail, because the name would
  // still be taken.
  fs::remove(DeviceJson());
  // A FIFO nobody writes to: opening it must not wait for a writer.
  ASSERT_EQ(::mkfifo(DeviceJson().c_str(), 0600), 0);
  ExpectEveryCommandRefuses("not a regular file", "device.json is a FIFO");
}

TEST(DeviceTool, ReadsOnlyARegularFixtureFile) {
  testing_support::TempDir dir;
  const fs::path folder = dir.Path() / "folder.json", fifo = dir.Path() / "fifo.json";
  fs::create_directory(folder);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const auto& fixture : {folder, fifo}) {
    // Both fixtures use the same target. The check at the end of the first round that it does not
    // exist is also the starting condition of the second.
    const auto target = dir.Path() / "device";
    const Outcome result =
        shell_tests::RunBuilt("tools/finder-device", {"create", target.string(), "--from", fixture.string()});
    EXPECT_NE(result.exitCode, 0) << fixture;
    // The tool has to give the full path directly followed by the reason; for the exit code it is
    // enough here that it is not 0.
    EXPECT_NE(result.err.find(fixture.string() + ": not a regular file"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(target)) << fixture;
  }
}

}  // namespace
