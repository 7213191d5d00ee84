// Turning the screen while an options dialog is open: the dialog keeps what
// the user set, its dependent controls stay as they were, and Done afterwards
// stores the choices made before the turn.

#include <gtest/gtest.h>

#include "resources/resource_ids.h"
#include "tests/options/options_session.h"

namespace options_tests {
namespace {

using testing_support::TestDevice;

// The rectangles are erased from a copy of the controls, because the landscape layout may place
// them elsewhere; the text, ticks, enabled state and whatever else a control reports stay in the
// comparison. A dump with no "controls" gives an empty array instead of throwing.
json WithoutRects(const json& dump) {
  json controls = dump.value("controls", json::array());
  for (auto& control : controls) control.erase("rect");
  return controls;
}

// The steps are script lines run in the open dialog. The expectation is a plain function pointer,
// so its lambda captures nothing and judges only the record read back from option.dat.
struct RotationCase {
  const char* name;
  ItemKind kind;
  std::vector<std::string> steps;  // before the turn
  void (*expectStored)(const SearchOptions&);
};

TEST(OptionsRotation, KeepsTicksSelectionsAndDependentControls) {
  const RotationCase cases[] = {
      {"file options, All Files",
       ItemKind::FileName,
       {"check 1134 1", "type 1006 .txt", "check 1133 1"},
       [](const SearchOptions& o) {
         // The ending is ticked and typed before 1133 is ticked, because that tick disables the
         // other file controls. Both flags must still be stored as 1, so a disabled tick is not
         // dropped.
         EXPECT_EQ(o.fileAll, 1);
         EXPECT_EQ(o.fileTyped, 1);
         EXPECT_TRUE(o.fileTypedExt == u".txt");
       }},
      {"contact options",
       ItemKind::Contact,
       {"check 1045 0", "check 1022 1"},
       [](const SearchOptions& o) {
         EXPECT_EQ(o.contactPersonal, 0);
         EXPECT_EQ(o.contactNotes, 1);
       }},
      {"task options", ItemKind::Tasks, {"check 1040 1"}, [](const SearchOptions& o) { EXPECT_EQ(o.taskText, 1); }},
      {"appointment options",
       ItemKind::Appointment,
       {"check 1018 1", "select 1081 1", "date 1136 2009-07-15"},
       [](const SearchOptions& o) {
         EXPECT_EQ(o.apptDateFilter, 1);
         EXPECT_EQ(o.apptDateDirection, 1);
         EXPECT_EQ(DayText(o.apptDate), "2009-07-15");
       }},
      {"email options",
       ItemKind::Email,
       {"check 1053 0", "check 1055 1", "select 1082 1", "date 1137 2009-07-15"},
       [](const SearchOptions& o) {
         EXPECT_EQ(o.mailSubject, 0);
         EXPECT_EQ(o.mailDateDirection, 1);
         EXPECT_EQ(DayText(o.mailDate), "2009-07-15");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestDevice device(DeviceFixture());
    ASSERT_TRUE(device.Ok());
    const int portrait = OptionsOf(c.kind).portrait;
    auto steps = c.steps;
    // The first dump shows the dialog before the turn and the second after it; command 40020 comes
    // last, so the record is stored from the turned dialog.
    steps.insert(steps.end(), {"dump", "rotate landscape", "dump", "command 40020"});
    const Session session = RunOptionsDialog(device, c.kind, steps);
    // The message is built only when the assertion fails, so front() is never called on an empty
    // list.
    ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
    // The turned dialog is still listed under its portrait template; only its "layout" value tells
    // the two dumps apart.
    const auto dumps = session.DumpsOf(portrait);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[1]["layout"], "landscape");
    EXPECT_EQ(WithoutRects(dumps[1]), WithoutRects(dumps[0]));
    EXPECT_EQ(session.ClosedWith(portrait), kCommandDone);
    c.expectStored(ReadOptionsFile(device).value_or(SearchOptions{}));
  }
}

// After a turn the dialog goes on answering its controls.
TEST(OptionsRotation, DependentControlsStillFollowAfterATurn) {
  TestDevice device(DeviceFixture());
  ASSERT_TRUE(device.Ok());
  // Every step runs after the turn. The first dump is taken while 1133 is ticked, and the last one
  // has to show the state after it is cleared.
  const Session session =
      RunOptionsDialog(device, ItemKind::FileName, {"rotate landscape", "check 1133 1", "dump", "check 1133 0"});
  const json allFiles = session.FirstDumpOf(kTemplateFileOptionsPortrait);
  EXPECT_FALSE(Enabled(allFiles, kFileWord));
  EXPECT_FALSE(Enabled(allFiles, kFileTyped));
  EXPECT_TRUE(Enabled(session.LastDump(), kFileWord));
}

}  // namespace
}  // namespace options_tests
