// The device's programs as device.json lists them, the fixture section that
// writes the list, and the user manual page finder-device installs.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "base/text.h"
#include "host/fixtures/fixture.h"
#include "host/fixtures/user_manual.h"
#include "host/fs/open_beneath.h"
#include "host/device/device_programs.h"
#include "host/programs/program_launch.h"
#include "platform/programs.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_device.h"

namespace {

using nlohmann::json;
using testing_support::RunDeviceTool;
using testing_support::TempDir;

using Command = std::optional<std::vector<std::string>>;

TEST(DevicePrograms, ListedProgramsAndTheDefaultPair) {
  const json custom = {{"\\windows\\fexplore.exe", {"gio", "open"}}};
  struct Case {
    json programs;
    std::u16string application;
    Command command;
  };
  const std::vector<Case> cases = {
      // Without the key: the explorer and the browser, both with xdg-open.
      {nullptr, u"\\windows\\fexplore.exe", std::vector<std::string>{"xdg-open"}},
      {nullptr, u"\\windows\\iexplore.exe", std::vector<std::string>{"xdg-open"}},
      {nullptr, u"\\windows\\pword.exe", std::nullopt},
      // The device's file system does not tell letter cases apart.
      {nullptr, u"\\Windows\\FExplore.EXE", std::vector<std::string>{"xdg-open"}},
      // With the key: exactly those listed.
      {custom, u"\\windows\\fexplore.exe", std::vector<std::string>{"gio", "open"}},
      {custom, u"\\windows\\iexplore.exe", std::nullopt},
      {json::object(), u"\\windows\\fexplore.exe", std::nullopt},
      // A path that only ends like a program is another program.
      {custom, u"\\temp\\windows\\fexplore.exe", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host::DeviceProgramCommand(c.programs, c.application), c.command)
        << c.programs.dump() << " " << Utf16ToUtf8(c.application);
  }
}

TEST(DevicePrograms, FixtureSectionRefusesWhatNamesNoHostCommand) {
  const std::vector<json> bad = {
      json::array({"xdg-open"}),                          // not an object
      {{"windows\\fexplore.exe", {"xdg-open"}}},          // not a device path
      {{"\\windows\\fexplore.exe", json::array()}},       // no command
      {{"\\windows\\fexplore.exe", "xdg-open"}},          // a string, not an argument vector
      {{"\\windows\\fexplore.exe", {"xdg-open", 3}}},     // a word that is no text
      {{"\\windows\\fexplore.exe", {""}}},                // an empty word
  };
  for (const auto& programs : bad) {
    TempDir temp;
    std::string error;
    EXPECT_FALSE(host::CreateDeviceFromFixture(json{{"programs", programs}}, temp.Path() / "device", error))
        << programs.dump();
    EXPECT_NE(error.find("programs"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "device"));
  }
}

TEST(DevicePrograms, FixtureListIsCopiedIntoTheDevice) {
  const json programs = {{"\\windows\\iexplore.exe", {"firefox", "--new-window"}}};
  testing_support::TestDevice device(json{{"programs", programs}});
  ASSERT_TRUE(device.Ok());
  std::ifstream in(device.Root() / "device.json");
  EXPECT_EQ(json::parse(in)["programs"], programs);
}

// Host launches on for the life of the guard, as in the interactive window.
class HostLaunchesOn {
 public:
  HostLaunchesOn() { host::SetHostLaunches(true); }
  ~HostLaunchesOn() { host::SetHostLaunches(false); }
};

std::string ReadFile(const std::filesystem::path& path);

TEST(DevicePrograms, WindowOpensTheMappedHostFileAsOneArgument) {
  // The host command writes its last argument to a file: the device file's
  // host path arrives whole, blanks and shell characters untouched.
  TempDir out;
  const auto written = out.Path() / "argument";
  const std::string devicePath = "\\My Documents\\Budget review; $(true) 'x'.doc";
  testing_support::TestDevice device(
      json{{"programs", {{"\\windows\\fexplore.exe",
                          {"/bin/sh", "-c", "printf %s \"$1\" > '" + written.string() + "'", "sh"}},
                         {"\\windows\\iexplore.exe", {"/nonexistent/browser"}}}},
           {"files", {{{"path", devicePath}, {"text", "x"}}}}});
  ASSERT_TRUE(device.Ok());
  HostLaunchesOn launches;
  const auto commandLine = Utf8ToUtf16(devicePath);
  ASSERT_TRUE(platform::CreateProcess(u"\\windows\\fexplore.exe", commandLine->c_str(), platform::kCreateNewConsole,
                                      nullptr));
  int status = 0;
  ASSERT_GT(::waitpid(-1, &status, 0), 0);
  EXPECT_EQ(ReadFile(written), device.HostPath(devicePath).string());

  // A command line that is no path inside the device is not handed to the host.
  EXPECT_FALSE(platform::CreateProcess(u"\\windows\\fexplore.exe", u"--version", platform::kCreateNewConsole,
                                       nullptr));
  EXPECT_FALSE(platform::CreateProcess(u"\\windows\\fexplore.exe", u"\\..\\..\\etc\\passwd",
                                       platform::kCreateNewConsole, nullptr));
  EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);  // no command was started

  // A host command that cannot be started fails the start like a missing program.
  EXPECT_FALSE(platform::CreateProcess(u"\\windows\\iexplore.exe", commandLine->c_str(),
                                       platform::kCreateNewConsole, nullptr));
  EXPECT_EQ(platform::GetLastError(), platform::kErrorFileNotFound);
}

// The host command is `ln -s -t FOLDER`: it records the path it is handed
// as the target of a link in FOLDER, and no shell reads it.
TEST(DevicePrograms, WindowOpensALinkOnlyWhenItLeadsInsideTheDevice) {
  TempDir outside;
  const auto hostFile = outside.Path() / "secret.txt";
  std::ofstream(hostFile) << "host secret";
  const auto recorded = outside.Path() / "recorded";
  std::filesystem::create_directory(recorded);
  testing_support::TestDevice device(
      json{{"programs", {{"\\windows\\fexplore.exe", {"ln", "-s", "-t", recorded.string()}}}},
           {"files", {{{"path", "\\plain.txt"}, {"text", "x"}}, {{"path", "\\docs\\page.txt"}, {"text", "y"}}}}});
  ASSERT_TRUE(device.Ok());
  const auto fsRoot = device.Fs();
  std::filesystem::create_symlink("docs/page.txt", fsRoot / "to-inside");
  std::filesystem::create_symlink(hostFile, fsRoot / "to-host-file");
  std::filesystem::create_symlink("../../../../../../../../.." + hostFile.string(), fsRoot / "climbing");
  std::filesystem::create_symlink(fsRoot / "docs/page.txt", fsRoot / "absolute-to-inside");
  struct Case {
    const char16_t* devicePath;
    const char* handed;  // the host path below fs/ the command gets; nothing: not started, as a missing file
    bool linkInside;     // refused where paths are walked, as every link is there
  };
  const Case cases[] = {
      {u"\\plain.txt", "plain.txt", false},
      {u"\\to-inside", "docs/page.txt", true},
      {u"\\to-host-file", nullptr, false},
      {u"\\climbing", nullptr, false},
      {u"\\absolute-to-inside", nullptr, false},  // a host path is never followed, even to a place inside
      {u"\\missing.txt", nullptr, false},
  };
  HostLaunchesOn launches;
  for (const auto resolution : {host::Resolution::Openat2, host::Resolution::Walking}) {
    for (const auto& c : cases) {
      host::SetResolution(resolution);
      const bool walking = resolution == host::Resolution::Walking;
      SCOPED_TRACE(Utf16ToUtf8(c.devicePath) + (walking ? " (walked)" : ""));
      const char* handedPath = walking && c.linkInside ? nullptr : c.handed;
      std::filesystem::remove_all(recorded);
      std::filesystem::create_directory(recorded);
      const bool started =
          platform::CreateProcess(u"\\windows\\fexplore.exe", c.devicePath, platform::kCreateNewConsole, nullptr);
      host::SetResolution(host::Resolution::Openat2);
      ASSERT_EQ(started, handedPath != nullptr);
      if (!started) {
        EXPECT_EQ(platform::GetLastError(), platform::kErrorFileNotFound);
        int status = 0;
        EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << "no command was started";
        continue;
      }
      int status = 0;
      ASSERT_GT(::waitpid(-1, &status, 0), 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      const auto handed = std::filesystem::path(handedPath);
      EXPECT_EQ(std::filesystem::read_symlink(recorded / handed.filename()), fsRoot / handed);
    }
  }
  std::ifstream secret(hostFile);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(secret), std::istreambuf_iterator<char>()), "host secret");
}

TEST(UserManual, PathBesideTheProgramFile) {
  EXPECT_EQ(host::UserManualDevicePath(u"\\Program Files\\Tools\\search.exe"),
            u"\\Program Files\\Tools\\Vorel Find For PPC_user_manual.htm");
  EXPECT_EQ(host::UserManualDevicePath(u"\\finder.exe"), u"\\Vorel Find For PPC_user_manual.htm");
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(UserManual, DeviceToolPutsThePageBesideTheProgram) {
  TempDir temp;
  const auto fixture = temp.Path() / "fixture.json";
  std::ofstream(fixture) << json{{"programFile", "\\Program Files\\Tools\\search.exe"}}.dump();
  std::string output;
  ASSERT_EQ(RunDeviceTool({"create", (temp.Path() / "device").string(), "--from", fixture.string()}, &output), 0)
      << output;
  const auto page = temp.Path() / "device" / "fs" / "Program Files" / "Tools" / "Vorel Find For PPC_user_manual.htm";
  EXPECT_EQ(ReadFile(page), host::UserManualPage());

  ASSERT_EQ(RunDeviceTool({"sample", (temp.Path() / "sample").string()}, &output), 0) << output;
  EXPECT_EQ(ReadFile(temp.Path() / "sample" / "fs" / "Program Files" / "Vorel Find" /
                     "Vorel Find For PPC_user_manual.htm"),
            host::UserManualPage());
}

TEST(UserManual, PageTheFixtureBringsIsKept) {
  TempDir temp;
  const auto fixture = temp.Path() / "fixture.json";
  std::ofstream(fixture) << json{{"files",
                                  {{{"path", "\\Program Files\\Vorel Find\\Vorel Find For PPC_user_manual.htm"},
                                    {"text", "<p>our own</p>"}}}}}
                                .dump();
  std::string output;
  ASSERT_EQ(RunDeviceTool({"create", (temp.Path() / "device").string(), "--from", fixture.string()}, &output), 0)
      << output;
  EXPECT_EQ(ReadFile(temp.Path() / "device" / "fs" / "Program Files" / "Vorel Find" /
                     "Vorel Find For PPC_user_manual.htm"),
            "<p>our own</p>");
}

}  // namespace
