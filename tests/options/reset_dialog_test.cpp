// The "Default options" confirmation, opened from the main dialog's "Menu",
// with option.dat read while the program still runs.

#include <gtest/gtest.h>

#include <cstring>

#include "resources/resource_ids.h"
#include "tests/options/options_session.h"

namespace options_tests {
namespace {

using testing_support::TestDevice;

constexpr int kPortrait = kTemplateResetPortrait;

bool SameRecord(const SearchOptions& a, const SearchOptions& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The call-log and SMS fields, in the edition that has them.
template <typename Options>
void ChangePhoneOptions(Options& o) {
  if constexpr (requires { o.smsDate; }) {
    o.callMissed = 0;
    o.smsSender = 0;
    o.smsContent = 1;
    o.smsDateFilter = 1;
    o.smsDateDirection = 1;
    o.smsDate = Day(2010, 1, 2);
  }
}

template <typename Options>
void KeepSmsDate(Options& o, const Options& before) {
  if constexpr (requires { o.smsDate; }) o.smsDate = before.smsDate;
}

// Every kind's choices away from their defaults, with a typed ending and the
// three days (two in the edition without SMS).
SearchOptions ChangedOptions() {
  SearchOptions o = DefaultOptions();
  o.fileWord = 0;
  o.filePowerPoint = 1;
  o.fileAll = 1;
  o.fileTyped = 1;
  o.fileTypedExt.Assign(u".txt");
  o.taskText = 1;
  o.apptText = 1;
  o.apptDateFilter = 1;
  o.apptDateDirection = 1;
  o.apptDate = Day(2008, 3, 5);
  o.contactPersonal = 0;
  o.contactNotes = 1;
  o.mailSubject = 0;
  o.mailContent = 1;
  o.mailDateFilter = 1;
  o.mailDateDirection = 1;
  o.mailDate = Day(2009, 7, 15);
  ChangePhoneOptions(o);
  return o;
}

// The defaults with the ending and the days that a reset keeps.
SearchOptions AfterReset(const SearchOptions& before) {
  SearchOptions o = DefaultOptions();
  o.fileTypedExt = before.fileTypedExt;
  o.apptDate = before.apptDate;
  o.mailDate = before.mailDate;
  KeepSmsDate(o, before);
  return o;
}

std::optional<int> ClosedWith(const std::vector<json>& lines, int dialogTemplate) {
  Session session;
  session.lines = lines;
  return session.ClosedWith(dialogTemplate);
}

class ResetDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok());
    WriteOptionsFile(device_, ChangedOptions());
  }

  TestDevice device_{DeviceFixture()};
};

// "YES" and the title bar's Done reset every flag and write option.dat at
// once, while the program goes on running.
TEST_F(ResetDialog, ConfirmingResetsAndWritesTheFileAtOnce) {
  for (const int command : {int{kCommandYes}, 1}) {
    SCOPED_TRACE(command);
    WriteOptionsFile(device_, ChangedOptions());
    ProgramSession program(ScriptedProgram(device_.Root()));
    ASSERT_TRUE(program.Started());
    const auto lines = program.Run({"command 40011", "dump", "command " + std::to_string(command)});
    Session opened;
    opened.lines = lines;
    const json dump = opened.FirstDumpOf(kPortrait);
    ASSERT_FALSE(dump.empty());
    EXPECT_EQ(dump["menubar"]["keys"], json::array({{{"id", kCommandYes}, {"text", "YES"}, {"enabled", true}},
                                                    {{"id", kCommandNo}, {"text", "NO"}, {"enabled", true}}}));
    EXPECT_EQ(ClosedWith(lines, kPortrait), command);
    const auto written = ReadOptionsFile(device_);
    ASSERT_TRUE(written.has_value());
    EXPECT_TRUE(SameRecord(*written, AfterReset(ChangedOptions())));
    program.Finish();
  }
}

// "NO" writes nothing: bytes put into option.dat after the start stay, and
// the record the program saves at its end is the one it loaded.
TEST_F(ResetDialog, NoChangesNothingAndWritesNothing) {
  ProgramSession program(ScriptedProgram(device_.Root()));
  ASSERT_TRUE(program.Started());
  program.Run({});
  SearchOptions marker = DefaultOptions();
  marker.fileWord = 7;
  WriteOptionsFile(device_, marker);
  const auto lines = program.Run({"command 40011", "command 40018"});
  EXPECT_EQ(ClosedWith(lines, kPortrait), kCommandNo);
  ASSERT_TRUE(ReadOptionsFile(device_).has_value());
  EXPECT_TRUE(SameRecord(*ReadOptionsFile(device_), marker));
  program.Finish();
  ASSERT_TRUE(ReadOptionsFile(device_).has_value());
  EXPECT_TRUE(SameRecord(*ReadOptionsFile(device_), ChangedOptions()));
}

// After the reset the dialogs show the defaults again and the kept ending.
TEST_F(ResetDialog, TheNextOptionsDialogShowsTheDefaults) {
  const Session session = RunSession(device_, [] {
    std::vector<std::string> script{"command 40011", "command 40014"};
    for (const auto& line : OpenOptions(ItemKind::FileName)) script.push_back(line);
    return script;
  }());
  const json dump = session.FirstDumpOf(kTemplateFileOptionsPortrait);
  EXPECT_TRUE(Checked(dump, kFileWord));
  EXPECT_FALSE(Checked(dump, kFileAll));
  EXPECT_FALSE(Checked(dump, kFileTyped));
  EXPECT_EQ(Control(dump, kFileTypedExt)["text"], ".txt");
}

}  // namespace
}  // namespace options_tests
