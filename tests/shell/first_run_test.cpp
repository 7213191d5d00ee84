// What a new user meets first: the default device of each edition, made by
// the same code as the device tool's sample, and a host command that cannot
// start.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "core/edition.h"
#include "host/programs/program_launch.h"
#include "platform/programs.h"
#include "tests/shell/run_program.h"
#include "tests/support/program_session.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_device.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using shell_tests::Outcome;

// Sets (or, with no value, removes) an environment variable for the life of
// the guard.
class ScopedEnvironment {
 public:
  // Reads the old value before changing anything and copies it into a string, since the pointer
  // from getenv may not survive setenv.
  ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  // Tells a variable that was unset from one that was empty: the first is removed again, the
  // second is set back to its empty text.
  ~ScopedEnvironment() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  // A copy would restore the variable a second time, perhaps after another guard had changed it.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the guard; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

// Every path below `root`, relative to it.
std::set<std::string> Tree(const fs::path& root) {
  // A sorted set, so two trees compare equal whatever order the directories are read in. It holds
  // paths only; file contents are not compared.
  std::set<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(root)) paths.insert(fs::relative(entry.path(), root));
  return paths;
}

// Relative to the device's folder on the host, where fs holds the device's own files.
const std::string kManual = "fs/Program Files/Vorel Find/Vorel Find For PPC_user_manual.htm";

TEST(DefaultDevice, EachEditionHasItsOwnSampleDevice) {
  testing_support::TempDir data;
  // Sends the default devices into the temporary folder, away from the data of the user who runs
  // the tests.
  ScopedEnvironment home("XDG_DATA_HOME", data.Path().string());
  const std::string editions[] = {"finder", "finder-legacy"};
  // Both start a session first: finder writes its option.dat at start-up.
  for (const auto& program : editions) {
    const Outcome session = shell_tests::RunBuilt("launcher/" + program, {"--script", "-"});
    EXPECT_EQ(session.exitCode, 0) << program << ": " << session.err;
  }
  // A second loop, so that both programs have run before either is checked. If they shared a
  // device, the option.dat of one would make the other print a line on standard error.
  for (const auto& program : editions) {
    const fs::path device = data.Path() / "vorel-find" / program / "sample-device";
    EXPECT_TRUE(fs::exists(device / kManual)) << program << ": the user manual is installed";
    const Outcome email = shell_tests::RunBuilt("launcher/" + program, {"--search", "Email", "e"});
    EXPECT_EQ(email.exitCode, 0) << program << ": " << email.err;
    EXPECT_EQ(email.err, "") << program << ": no other edition's option.dat in the way";
    EXPECT_GE(std::count(email.out.begin(), email.out.end(), '\n'), 20) << program << ": " << email.out;
  }
  // Pins the size of the stored record, so a change to its layout that alters the size fails here.
  EXPECT_EQ(fs::file_size(data.Path() / "vorel-find/finder/sample-device/fs/Program Files/Vorel Find/option.dat"),
            188u);
}

TEST(DefaultDevice, IsTheSampleDeviceOfTheDeviceTool) {
  testing_support::TempDir data;
  ScopedEnvironment home("XDG_DATA_HOME", data.Path().string());
  // Run for its side effect: without --device the program makes the default device. A search is
  // used because a session would also write option.dat in one edition, and the trees would differ.
  const Outcome search = shell_tests::RunProgram({"--search", "Contact", "zzq"});
  ASSERT_EQ(search.exitCode, 0) << search.err;
  const fs::path sample = data.Path() / "tool-sample";
  ASSERT_EQ(testing_support::RunDeviceTool({"sample", sample.string()}), 0);
  EXPECT_EQ(Tree(data.Path() / "vorel-find" / std::string(Edition::programName) / "sample-device"), Tree(sample));
}

TEST(NoDisplay, TheNoticeNamesASearchThatRunsAsTyped) {
  testing_support::TempDir data;
  ScopedEnvironment home("XDG_DATA_HOME", data.Path().string());
  // Leaves SDL no display to open. SDL_VIDEODRIVER goes as well, since a driver named there could
  // let the window start without one.
  ScopedEnvironment display("DISPLAY", std::nullopt), wayland("WAYLAND_DISPLAY", std::nullopt);
  ScopedEnvironment driver("SDL_VIDEODRIVER", std::nullopt);
  const Outcome window = shell_tests::RunProgram({});
  EXPECT_EQ(window.exitCode, 0) << window.err;
  const auto colon = window.err.find("instead: ");
  ASSERT_NE(colon, std::string::npos) << window.err;
  ASSERT_EQ(window.err.find('\n'), window.err.size() - 1) << "one line: " << window.err;
  // Cuts out the command: 9 is the length of "instead: " and 10 adds the final newline, which the
  // check above has put at the end. For "x instead: ls\n" colon is 2 and size 14, so 2 characters
  // from position 11 give "ls".
  const std::string command = window.err.substr(colon + 9, window.err.size() - colon - 10);

  // The notice is a line to paste into a shell: run it by one, as typed.
  const auto typed = testing_support::RunProgram(testing_support::ProgramStart{"/bin/sh", "-c", command});
  ASSERT_EQ(typed.exitCode, 0) << command << ": " << typed.errors;
  EXPECT_EQ(typed.output, window.out) << command;
  // Without this, two empty outputs would pass as equal.
  EXPECT_FALSE(window.out.empty());
}

TEST(HostCommand, OneThatCannotStartIsExplainedOnStandardError) {
  testing_support::TestDevice device(json{{"programs", {{"\\windows\\fexplore.exe", {"vorel-find-no-such-command"}}}},
                                          {"files", {{{"path", "\\a.txt"}, {"text", "x"}}}}});
  ASSERT_TRUE(device.Ok()) << device.Error();
  // A switch for the whole process, so it is turned off again before the checks. No ASSERT stands
  // between, as one would return early and leave it on for later tests.
  host::SetHostLaunches(true);
  // The launch is called in this process and not through the program, so the test has to capture
  // its own standard error.
  testing::internal::CaptureStderr();
  const bool started = platform::CreateProcess(u"\\windows\\fexplore.exe", u"\\a.txt", 0, nullptr);
  const std::string err = testing::internal::GetCapturedStderr();
  host::SetHostLaunches(false);
  EXPECT_FALSE(started);
  EXPECT_NE(err.find("cannot start the host command vorel-find-no-such-command: No such file or directory"),
            std::string::npos)
      << err;
  EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
}

}  // namespace
