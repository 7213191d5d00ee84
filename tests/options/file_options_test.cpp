// The file options dialog, opened through the main dialog's "Menu".

#include <gtest/gtest.h>

#include "resources/resource_ids.h"
#include "tests/options/options_session.h"

namespace options_tests {
namespace {

using testing_support::TestDevice;

// The dialog is recognised in dumps, closings and message box owners by this template id.
constexpr int kPortrait = kTemplateFileOptionsPortrait;
constexpr int kIdOkCommand = 1;  // the title bar's Done
// The boxes that "All Files" enables and disables together. 1134 (kFileTyped) is disabled with
// them but is checked apart, because the edit depends on its tick.
constexpr uint16_t kGroupBoxes[] = {kFileWord, kFileExcel, kFilePowerPoint, kFilePhoto, kFileVideoMusic};

// The device and its option.dat last for one test. Runs within a test therefore build on each
// other unless Store() sets the options again.
class FileOptions : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device_.Ok()); }

  Session Run(const std::vector<std::string>& steps) { return RunOptionsDialog(device_, ItemKind::FileName, steps); }
  void Store(const SearchOptions& options) { WriteOptionsFile(device_, options); }
  // Read after a run has ended; without a complete file the result is `SearchOptions{}`, not the
  // defaults.
  SearchOptions Stored() const { return ReadOptionsFile(device_).value_or(SearchOptions{}); }

  TestDevice device_{DeviceFixture()};
};

TEST_F(FileOptions, OpensWithTheDefaults) {
  const Session session = Run({"dump"});
  ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
  // The main dialog offered the dialog as its "File Option" entry.
  const json main = session.FirstDumpOf(kTemplateMainPortrait);
  EXPECT_EQ(main["menubar"]["popup"][0]["id"], kCommandFileOption);
  EXPECT_EQ(main["menubar"]["popup"][0]["text"], "File Option");

  const json dump = session.FirstDumpOf(kPortrait);
  EXPECT_EQ(dump["caption"], "Vorel Find");
  EXPECT_EQ(dump["menubar"]["keys"][0]["id"], kCommandDone);
  EXPECT_EQ(dump["sip"], "down");
  for (const uint16_t id : kGroupBoxes) {
    // Word and Excel are the only types ticked by default, which the tests below rely on when they
    // clear 1004 and 1064 to leave nothing chosen.
    EXPECT_EQ(Checked(dump, id), id == kFileWord || id == kFileExcel) << id;
    EXPECT_TRUE(Enabled(dump, id)) << id;
  }
  EXPECT_FALSE(Checked(dump, kFileAll));
  EXPECT_FALSE(Checked(dump, kFileTyped));
  EXPECT_TRUE(Enabled(dump, kFileTyped));
  EXPECT_EQ(Control(dump, kFileTypedExt)["text"], "");
  // The edit is enabled only with 1134 ticked, and that is clear by default.
  EXPECT_FALSE(Enabled(dump, kFileTypedExt));
}

TEST_F(FileOptions, OpensFromTheStoredFlags) {
  struct Case {
    const char* name;
    int32_t fileAll;
    int32_t fileTyped;
    // Both "All Files" cases expect false here, whatever 1134 says.
    bool boxesEnabled;  // the group boxes and 1134
    bool editEnabled;
  };
  const Case cases[] = {
      {"typed ending alone", 0, 1, true, true},
      {"all files alone", 1, 0, false, false},
      // "All Files" disables 1134, but the edit follows 1134's tick.
      {"all files and a typed ending", 1, 1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SearchOptions stored = DefaultOptions();
    // Word goes against its default of 1, PowerPoint and video against 0, while Excel and photo
    // keep theirs; a dialog that showed the defaults instead of the file would fail.
    stored.fileWord = 0;
    stored.filePowerPoint = 1;
    stored.fileVideoMusic = 1;
    stored.fileAll = c.fileAll;
    stored.fileTyped = c.fileTyped;
    // Stored in all three cases, also with fileTyped 0: the edit shows the ending even while it is
    // disabled.
    stored.fileTypedExt.Assign(u".txt");
    Store(stored);
    const json dump = Run({"dump"}).FirstDumpOf(kPortrait);
    EXPECT_FALSE(Checked(dump, kFileWord));
    EXPECT_TRUE(Checked(dump, kFileExcel));
    EXPECT_TRUE(Checked(dump, kFilePowerPoint));
    EXPECT_FALSE(Checked(dump, kFilePhoto));
    EXPECT_TRUE(Checked(dump, kFileVideoMusic));
    EXPECT_EQ(Checked(dump, kFileAll), c.fileAll == 1);
    EXPECT_EQ(Checked(dump, kFileTyped), c.fileTyped == 1);
    for (const uint16_t id : kGroupBoxes) EXPECT_EQ(Enabled(dump, id), c.boxesEnabled) << id;
    EXPECT_EQ(Enabled(dump, kFileTyped), c.boxesEnabled);
    EXPECT_EQ(Enabled(dump, kFileTypedExt), c.editEnabled);
    EXPECT_EQ(Control(dump, kFileTypedExt)["text"], ".txt");
  }
}

// Ticks 1133 and clears it again, with a dump after each step. The boxes must be disabled and
// enabled again with their ticks unchanged, and the edit must come back only if 1134 is ticked.
TEST_F(FileOptions, AllFilesDisablesTheOtherChoicesAndKeepsTheirTicks) {
  struct Case {
    const char* name;
    bool typedTicked;
  };
  for (const Case c : {Case{"1134 clear", false}, Case{"1134 ticked", true}}) {
    SCOPED_TRACE(c.name);
    // 1134 is clear by default, so "check 1134 0" changes nothing. 1065 adds PowerPoint, a tick
    // that differs from the defaults and has to survive as well.
    const Session session = Run({c.typedTicked ? "check 1134 1" : "check 1134 0", "check 1065 1", "check 1133 1",
                                 "dump", "check 1133 0", "dump"});
    ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
    const auto dumps = session.DumpsOf(kPortrait);
    ASSERT_GE(dumps.size(), 2u);
    const json& allFiles = dumps[0];
    const json& cleared = dumps[1];
    for (const uint16_t id : kGroupBoxes) {
      EXPECT_FALSE(Enabled(allFiles, id)) << id;
      EXPECT_TRUE(Enabled(cleared, id)) << id;
    }
    // The ticks are the same in both dumps: Word and Excel from the defaults, PowerPoint and 1134
    // from the steps.
    for (const json& dump : {allFiles, cleared}) {
      EXPECT_TRUE(Checked(dump, kFileWord));
      EXPECT_TRUE(Checked(dump, kFileExcel));
      EXPECT_TRUE(Checked(dump, kFilePowerPoint));
      EXPECT_EQ(Checked(dump, kFileTyped), c.typedTicked);
    }
    EXPECT_FALSE(Enabled(allFiles, kFileTyped));
    // Ticking "All Files" by hand disables the edit even when 1134 is ticked. This differs from
    // opening on stored flags, where the edit follows 1134 alone (see OpensFromTheStoredFlags).
    EXPECT_FALSE(Enabled(allFiles, kFileTypedExt));
    EXPECT_TRUE(Enabled(cleared, kFileTyped));
    EXPECT_EQ(Enabled(cleared, kFileTypedExt), c.typedTicked);
  }
}

// dumps[0] follows the tick and dumps[1] the clearing, in the order of the two dump steps.
TEST_F(FileOptions, TheTypedBoxSwitchesTheEdit) {
  const Session session = Run({"check 1134 1", "dump", "check 1134 0", "dump"});
  const auto dumps = session.DumpsOf(kPortrait);
  ASSERT_GE(dumps.size(), 2u);
  EXPECT_TRUE(Enabled(dumps[0], kFileTypedExt));
  EXPECT_FALSE(Enabled(dumps[1], kFileTypedExt));
}

TEST_F(FileOptions, TheEditNeverShowsMoreThanTenCharacters) {
  struct Case {
    const char* step;
    const char* shown;
  };
  const Case cases[] = {
      {"type 1006 abcdefghijk", "abcdefghij"},            // an 11th character
      {"type 1006 abcdefghijklmnopqrstu", "abcdefghij"},  // far more than the edit reads
      {"append 1006 abcdefghijkl", "abcdefghij"},         // typed one by one
      {"type 1006 abcdefghij", "abcdefghij"},             // exactly ten stay
      {"type 1006 .txt", ".txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    const Session session = Run({"check 1134 1", c.step, "dump"});
    ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
    const json edit = Control(session.FirstDumpOf(kPortrait), kFileTypedExt);
    EXPECT_EQ(edit["text"], c.shown);
    const auto length = std::string(c.shown).size();
    EXPECT_EQ(edit["selection"], json::array({length, length}));
  }
}

TEST_F(FileOptions, DoneStoresTheFlagsAndAtMostNineCharacters) {
  for (const int done : {kIdOkCommand, int{kCommandDone}}) {
    SCOPED_TRACE(done);
    const Session session = Run(
        {"check 1004 0", "check 1066 1", "check 1134 1", "type 1006 abcdefghij", "command " + std::to_string(done)});
    ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
    EXPECT_EQ(session.ClosedWith(kPortrait), done);
    const SearchOptions stored = Stored();
    EXPECT_EQ(stored.fileWord, 0);
    EXPECT_EQ(stored.fileExcel, 1);
    EXPECT_EQ(stored.filePhoto, 1);
    EXPECT_EQ(stored.fileTyped, 1);
    EXPECT_EQ(stored.fileAll, 0);
    EXPECT_TRUE(stored.fileTypedExt == u"abcdefghi");
  }
}

// The typed ".txt" is dropped because 1134 is clear when Done comes; the ending is taken from the
// edit only while that box is ticked.
TEST_F(FileOptions, DoneWithTheTypedBoxClearKeepsTheEarlierEnding) {
  SearchOptions stored = DefaultOptions();
  stored.fileTypedExt.Assign(u".pdf");
  Store(stored);
  Run({"check 1134 1", "type 1006 .txt", "check 1134 0", "command 40020"});
  EXPECT_EQ(Stored().fileTyped, 0);
  EXPECT_TRUE(Stored().fileTypedExt == u".pdf");
  // And it shows again the next time.
  EXPECT_EQ(Control(Run({"dump"}).FirstDumpOf(kPortrait), kFileTypedExt)["text"], ".pdf");
}

// A refusal keeps the dialog open; the flags stored with it are what option.dat
// holds when the program is closed behind the open dialog.
TEST_F(FileOptions, RefusalsKeepTheDialogOpenWithTheFlagsStored) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    const char* text;
    int32_t fileTyped;
  };
  // "type 1006" without text empties the edit. Clearing Word in the first case gives a flag that
  // differs from the default, which shows that the refusal stored it; Excel stays ticked there, so
  // only the empty ending can be refused.
  const Case cases[] = {
      {"typed ending empty", {"check 1134 1", "type 1006", "check 1004 0"}, "Please input file type.", 1},
      {"nothing ticked", {"check 1004 0", "check 1064 0"}, "Invalid choice, please choose again.", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SearchOptions stored = DefaultOptions();
    // An earlier ending makes the two cases differ: the empty edit overwrites ".pdf", the clear
    // 1134 leaves it.
    stored.fileTypedExt.Assign(u".pdf");
    Store(stored);
    auto steps = c.steps;
    steps.push_back("command 40020");
    const Session session = Run(steps);
    ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
    const auto boxes = session.Events("messagebox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]["text"], c.text);
    EXPECT_EQ(boxes[0]["caption"], "Prompt");
    EXPECT_EQ(boxes[0]["style"], 64);  // OK button, information icon
    // The message box belongs to the options dialog, not to the main dialog behind it.
    EXPECT_EQ(boxes[0]["owner"], kPortrait);
    // Still open at the end of the script.
    EXPECT_EQ(session.LastDump()["dialog"], kPortrait);
    const SearchOptions saved = Stored();
    EXPECT_EQ(saved.fileWord, 0);
    // fileTyped tells the cases apart: with 1 Excel was left ticked, with 0 the steps cleared it.
    EXPECT_EQ(saved.fileExcel, c.fileTyped == 1 ? 1 : 0);
    EXPECT_EQ(saved.fileTyped, c.fileTyped);
    // An empty edit with 1134 ticked was stored as the ending.
    EXPECT_TRUE(saved.fileTypedExt == (c.fileTyped == 1 ? u"" : u".pdf"));
  }
}

// Done is pressed twice but only the first is refused, hence a single message box; "All Files"
// alone is a valid choice.
TEST_F(FileOptions, AValidChoiceAfterARefusalCloses) {
  const Session session = Run({"check 1004 0", "check 1064 0", "command 40020", "check 1133 1", "command 40020"});
  EXPECT_EQ(session.Events("messagebox").size(), 1u);
  EXPECT_EQ(session.ClosedWith(kPortrait), kCommandDone);
  // "All Files" is stored with the cleared group boxes.
  const SearchOptions stored = Stored();
  EXPECT_EQ(stored.fileAll, 1);
  EXPECT_EQ(stored.fileWord, 0);
}

TEST_F(FileOptions, TheChoiceDecidesTheNextFileSearch) {
  // DeviceFixture adds finder.exe to these two files, but its name does not contain "report" and
  // so never shows in the rows.
  TestDevice device(DeviceFixture({{"files",
                                    {{{"path", "\\My Documents\\report.doc"}, {"text", "a"}},
                                     {{"path", "\\My Documents\\report.txt"}, {"text", "b"}}}}}));
  ASSERT_TRUE(device.Ok());
  // Both calls use the same device, so the second starts from the options the first stored.
  auto rowsAfter = [&](const std::vector<std::string>& steps) {
    return SubjectsAfterOptions(device, ItemKind::FileName, "report", steps);
  };
  // Word is ticked by default and finds the .doc; no default type covers .txt.
  EXPECT_EQ(rowsAfter({"command 40020"}), std::vector<std::string>{"report.doc"});
  // With Word and Excel cleared only the typed ending is left, which turns the result around.
  EXPECT_EQ(rowsAfter({"check 1004 0", "check 1064 0", "check 1134 1", "type 1006 .txt", "command 40020"}),
            std::vector<std::string>{"report.txt"});
}

}  // namespace
}  // namespace options_tests
