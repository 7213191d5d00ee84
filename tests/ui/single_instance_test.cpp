// One copy of the program per device, across processes: a second start
// brings the running copy forward and ends; a crashed copy blocks nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "resources/resource_ids.h"
#include "tests/support/dump_reading.h"
#include "tests/support/edition_program.h"
#include "tests/support/test_device.h"

namespace ui_tests {
namespace {

using nlohmann::json;
using testing_support::IsDialogEvent;
using testing_support::IsDump;
using testing_support::ProgramSession;
using testing_support::RunScript;
using testing_support::ScriptedProgram;
using testing_support::Session;
using testing_support::TestDevice;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool IsRemoteForeground(const json& line) {
  return line.is_object() && line.value("event", "") == "foreground" && line.value("remote", false);
}

TEST(SingleInstance, SecondStartBringsTheRunningCopyForwardWithItsDialogAndEnds) {
  TestDevice device;
  ASSERT_TRUE(device.Ok());
  ProgramSession first(ScriptedProgram(device.Root()));
  ASSERT_TRUE(first.WaitFor(IsDialogEvent(kTemplateMainPortrait, "open")));
  first.Send("command " + std::to_string(kCommandDefaultOptions));
  ASSERT_TRUE(first.WaitFor(IsDialogEvent(kTemplateResetPortrait, "open")));

  // Whatever the second copy did to the options file would show here.
  const auto options = device.HostPath("\\Program Files\\Vorel Find\\option.dat");
  std::filesystem::create_directories(options.parent_path());
  { std::ofstream(options, std::ios::binary) << "left by the test"; }
  first.DeviceChangedByTest();

  const Session second = RunScript(device.Root(), {"dump", "close"});
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_TRUE(second.Dumps().empty()) << "the second copy ran its script";
  EXPECT_TRUE(second.Events("dialog").empty()) << "the second copy opened a dialog";
  EXPECT_EQ(ReadFile(options), "left by the test");

  // The first copy came forward, asked with the owned-windows bit, and its
  // open dialog is in front and still open. (Every dialog is captioned
  // "Vorel Find", so the window found may be the open dialog itself.)
  first.Send("dump");
  const auto dump = first.WaitFor(IsDump());
  ASSERT_TRUE(dump);
  EXPECT_EQ((*dump)["dialog"], kTemplateResetPortrait);
  const auto& lines = first.Lines();
  ASSERT_EQ(std::count_if(lines.begin(), lines.end(), IsRemoteForeground), 1);
  const auto forward = std::find_if(lines.begin(), lines.end(), IsRemoteForeground);
  EXPECT_EQ((*forward)["owned"], true);
  EXPECT_EQ((*forward)["front"], kTemplateResetPortrait);

  first.Send("command " + std::to_string(kCommandNo));
  first.Send("close");
  EXPECT_EQ(first.Finish(), 0);
}

TEST(SingleInstance, CrashedCopyLeavesNothingThatBlocksALaterStart) {
  TestDevice device;
  ASSERT_TRUE(device.Ok());
  {
    ProgramSession crashed(ScriptedProgram(device.Root()));
    ASSERT_TRUE(crashed.WaitFor(IsDialogEvent(kTemplateMainPortrait, "open")));
    crashed.Kill();
    EXPECT_EQ(crashed.Finish(), -1);
  }
  const Session later = RunScript(device.Root(), {"dump"});
  EXPECT_EQ(later.exitCode, 0);
  ASSERT_EQ(later.Dumps().size(), 1u);
  EXPECT_EQ(later.Dumps()[0]["dialog"], kTemplateMainPortrait);
  EXPECT_EQ(std::count_if(later.lines.begin(), later.lines.end(), IsRemoteForeground), 0);
}

TEST(SingleInstance, CopiesOnOtherDevicesRunSideBySide) {
  TestDevice one;
  TestDevice other;
  ASSERT_TRUE(one.Ok() && other.Ok());
  ProgramSession running(ScriptedProgram(one.Root()));
  ASSERT_TRUE(running.WaitFor(IsDialogEvent(kTemplateMainPortrait, "open")));
  const Session beside = RunScript(other.Root(), {"dump"});
  EXPECT_EQ(beside.Dumps().size(), 1u);
  EXPECT_EQ(beside.exitCode, 0);
  running.Send("dump");
  ASSERT_TRUE(running.WaitFor(IsDump()));
  EXPECT_EQ(std::count_if(running.Lines().begin(), running.Lines().end(), IsRemoteForeground), 0);
}

// After a copy ended normally, the next start runs as the only one.
TEST(SingleInstance, StartAfterAnOrderlyEndRuns) {
  TestDevice device;
  ASSERT_TRUE(device.Ok());
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start + 1));
    const Session session = RunScript(device.Root(), {"dump"});
    EXPECT_EQ(session.exitCode, 0);
    EXPECT_EQ(session.Dumps().size(), 1u);
  }
}

}  // namespace
}  // namespace ui_tests
