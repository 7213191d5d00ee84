// About, the User Manual command and the closing of the main dialog.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/edition.h"
#include "tests/main_dialog/devices.h"
#include "tests/main_dialog/session.h"

namespace main_dialog_tests {
namespace {

using testing_support::TestDevice;

TEST(About, ShowsItsTextsAndClosesByDoneOrTheTitleBar) {
  // Each value is both the command that closes About and the dialog result expected at the end;
  // 40020 is also the id of the menu bar key checked below.
  for (const int closing : {40020, 1}) {
    SCOPED_TRACE(closing);
    TestDevice device;
    // Typing raises the input panel, which About lowers before it opens.
    const Session session =
        RunSession(device, {"type 1041 x", "command 40004", "dump", "command " + std::to_string(closing), "dump"});
    // The streamed front() is evaluated only when the assertion fails, so it never runs on an
    // empty list.
    ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
    const auto dumps = session.Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    const json& about = dumps[0];
    EXPECT_EQ(about["dialog"], 119);
    EXPECT_EQ(Control(about, 1006)["text"], "Vorel Find For PPC");
    EXPECT_EQ(Control(about, 1007)["text"], "Version 1.2");
    EXPECT_EQ(Control(about, 1008)["text"], "Build 1.2.0.2008");
    EXPECT_EQ(Control(about, 1009)["text"], "Welcome to use Vorel Find for PPC!");
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the text free.
    EXPECT_EQ(Control(about, 1010)["text"].get<std::string>().rfind("Vorel Find for PPC is a search tool", 0), 0u);
    EXPECT_EQ(about["menubar"]["keys"][0]["id"], 40020);
    EXPECT_EQ(about["sip"], "down");
    // Back in the main dialog, which keeps its text.
    EXPECT_EQ(dumps[1]["dialog"], 108);
    EXPECT_EQ(Control(dumps[1], 1041)["text"], "x");
    const auto closed = session.Events("dialog");
    const auto it = std::find_if(closed.begin(), closed.end(),
                                 [](const json& e) { return e["template"] == 119 && e["state"] == "closed"; });
    ASSERT_NE(it, closed.end());
    EXPECT_EQ((*it)["result"], closing);
  }
}

TEST(About, FollowsTheScreenWhenRotated) {
  // Rotated while open, About takes the places of the About opened on that
  // screen.
  TestDevice device;
  const Session rotated = RunSession(device, {"command 40004", "dump", "rotate landscape", "dump"});
  // The reference session turns the screen first, so About opens there with template 118 instead
  // of 119.
  const Session opened = RunSession(device, {"rotate landscape", "command 40004", "dump"});
  ASSERT_TRUE(rotated.Errors().empty()) << rotated.Errors().front();
  ASSERT_TRUE(opened.Errors().empty()) << opened.Errors().front();
  const auto before = rotated.Dumps().front(), after = rotated.Dumps().back(), fresh = opened.Dumps().back();
  ASSERT_EQ(fresh["dialog"], 118);
  for (const int id : {1006, 1007, 1008, 1009, 1010}) {
    SCOPED_TRACE(id);
    // The places must differ between the two screens; otherwise the next check would hold even if
    // rotating moved nothing.
    EXPECT_NE(Control(before, id)["rect"], Control(fresh, id)["rect"]);
    EXPECT_EQ(Control(after, id)["rect"], Control(fresh, id)["rect"]);
  }
}

TEST(UserManual, BrowserGetsThePathBesideTheProgramUnquoted) {
  // The folder name contains a blank, so added quotes would show in the command line.
  TestDevice device(json{{"programFile", "\\Program Files\\Tools\\search.exe"}});
  const Session session = RunSession(device, {"type 1041 x", "command 40006"});
  ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
  const auto launches = session.Events("launch");
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0]["application"], "\\windows\\iexplore.exe");
  EXPECT_EQ(launches[0]["commandLine"], "\\Program Files\\Tools\\Vorel Find For PPC_user_manual.htm");
  EXPECT_EQ(launches[0]["ok"], true);
  // The input panel went down before the browser started.
  bool sipDownBeforeLaunch = false;
  // Keeps the last panel state seen before the first launch: typing raises the panel, the later
  // "down" sets the flag, and a panel raised again would clear it. Stopping at the launch keeps
  // later events from counting.
  for (const auto& line : session.lines) {
    if (line.value("event", "") == "sip") sipDownBeforeLaunch = line["state"] == "down";
    if (line.value("event", "") == "launch") break;
  }
  EXPECT_TRUE(sipDownBeforeLaunch);
}

TEST(UserManual, MissingBrowserShowsTheError) {
  // A "programs" entry replaces the default pair, so listing the explorer alone leaves the device
  // without a browser. The start then fails with error 2, file not found, which the box shows.
  TestDevice device(json{{"programs", {{"\\windows\\fexplore.exe", {"xdg-open"}}}}});
  const Session session = RunSession(device, {"command 40006"});
  ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
  const auto boxes = session.Events("messagebox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]["text"], "Can't open the file!\nError 2!");
  EXPECT_EQ(boxes[0]["caption"], "Error");
}

TEST(MainDialogClosing, SavesTheOptionsThroughOkAndThroughClose) {
  // Without option.dat the edition that does not save at creation writes it
  // only when closing. OK ends the dialog with 1, the close message with 0.
  struct Case {
    std::string closing;
    int exitCode;
  };
  for (const auto& c : {Case{"command 1", 1}, Case{"close", 0}}) {
    SCOPED_TRACE(c.closing);
    // Each case gets a fresh device, so a file saved by the first way of closing cannot satisfy
    // the check for the second.
    TestDevice device(DeviceWith(json::object()));
    const auto file = device.HostPath("\\Program Files\\Vorel Find\\option.dat");
    const Session session = RunSession(device, {c.closing});
    ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
    // Asserted first because file_size throws when the file is missing.
    ASSERT_TRUE(std::filesystem::exists(file));
    // The expected length is that of the whole SearchOptions structure, so changing its size
    // changes what this test demands of the file.
    EXPECT_EQ(std::filesystem::file_size(file), sizeof(SearchOptions));
    EXPECT_EQ(session.exitCode, c.exitCode);
  }
}

}  // namespace
}  // namespace main_dialog_tests
