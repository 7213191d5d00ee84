// The session helper on small standard programs: how it reads lines, what
// it keeps of each stream, and that a hung or endless program fails the
// test instead of holding it.

#include "tests/support/program_session.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/temp_dir.h"

namespace testing_support {
namespace {

TEST(ProgramSession, KeepsEveryLineInOrderAndTextThatIsNotAnObjectAsUnparsed) {
  // The last line has no line break; "[1]" is JSON but no object.
  const std::string printed =
      "{\"type\":\"dump\",\"dialog\":5}\nnot json\n[1]\n\n{\"type\":\"event\",\"event\":\"exit\"}";
  // The text is an argument of "%s", so printf puts it out byte for byte; used as the format
  // itself, a percent sign or a backslash in it would be interpreted.
  const Session run = RunProgram({"printf", "%s", printed});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, printed);
  const json unparsed = {{"type", "unparsed"}, {"text", "not json"}};
  // Four line breaks make five lines: the empty one between the third and fourth break counts, and
  // so does the text after the last break, although nothing ends it.
  ASSERT_EQ(run.lines.size(), 5u);
  EXPECT_EQ(run.lines[0], (json{{"type", "dump"}, {"dialog", 5}}));
  EXPECT_EQ(run.lines[1], unparsed);
  EXPECT_EQ(run.lines[2], (json{{"type", "unparsed"}, {"text", "[1]"}}));
  EXPECT_EQ(run.lines[3], (json{{"type", "unparsed"}, {"text", ""}}));
  EXPECT_EQ(run.Events("exit").size(), 1u);
  EXPECT_EQ(run.LastDump().value("dialog", 0), 5);
}

TEST(ProgramSession, SendsLinesAndReadsTheAnswersAsTheyCome) {
  // cat gives back what it is sent, so the test writes the program's output itself. It answers
  // before its input ends, which lets WaitFor return between two Sends.
  ProgramSession echo({"cat"});
  ASSERT_TRUE(echo.Started());
  echo.Send(R"({"type":"event","event":"dialog","template":7,"state":"open"})");
  const auto opened = echo.WaitFor(IsDialogEvent(7, "open"));
  ASSERT_TRUE(opened);
  EXPECT_EQ((*opened)["template"], 7);
  echo.Send(R"({"type":"dump","dialog":7})");
  ASSERT_TRUE(echo.WaitFor(IsDump()));
  // Lines that WaitFor has consumed stay in the transcript, so the dialog event read above is
  // still found here.
  EXPECT_EQ(echo.Output().OpenedDialogs(), std::vector<int>{7});
  // cat ends when its input does; Finish closes that input first, otherwise both sides would wait
  // for each other.
  EXPECT_EQ(echo.Finish(), 0);
  EXPECT_FALSE(echo.WaitFor(IsDump())) << "nothing is read after the end";
}

TEST(ProgramSession, ExitCodeAndStandardErrorOfAFailingProgram) {
  const Session run = RunProgram({"cat", "/nonexistent/file"});
  // An exit code of the program's own, unlike the -1 that stands for a signal or a failed start.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, "");
  EXPECT_NE(run.errors.find("/nonexistent/file"), std::string::npos) << run.errors;
}

TEST(ProgramSession, TheEnvironmentLosesAndGainsWhatTheStartSays) {
  // The child inherits this process's environment, so the variable must be set here before the
  // start for its absence in the output to prove anything. It is removed after the run so that
  // later tests do not inherit it.
  setenv("PROGRAM_SESSION_DROPPED", "1", 1);
  ProgramStart start{"env"};
  start.unset = {"PROGRAM_SESSION_DROPPED"};
  start.set = {"PROGRAM_SESSION_ADDED=yes"};
  const Session run = RunProgram(start);
  unsetenv("PROGRAM_SESSION_DROPPED");
  EXPECT_EQ(run.output.find("PROGRAM_SESSION_DROPPED"), std::string::npos);
  EXPECT_NE(run.output.find("PROGRAM_SESSION_ADDED=yes\n"), std::string::npos);
}

TEST(ProgramSession, ALimitReachedEndsTheProgramAndFailsTheTest) {
  ProgramStart silent{"sleep", "600"};
  // Replaces the default of a minute, so the case is over quickly while sleep would stay silent
  // for 600 seconds.
  silent.silenceLimitMs = 100;
  ProgramStart endless{"yes"};
  // 1 << 16 is 65536, the number the expected message names.
  endless.streamLimitBytes = 1 << 16;
  const ProgramStart missing{"/nonexistent/program"};
  struct Case {
    const char* why;
    const ProgramStart& start;
    const char* message;
  };
  const Case cases[] = {
      {"silent", silent, "printed nothing for 100 ms"},
      {"printing without end", endless, "printed more than 65536 bytes"},
      {"no such program", missing, "could not start /nonexistent/program"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Session run;
    // The macro catches the failure that RunProgram reports and passes if its text contains the
    // message. The session is declared outside, so that its exit code can be looked at afterwards:
    // -1 both for a program that was ended and for one that never started.
    EXPECT_NONFATAL_FAILURE(run = RunProgram(c.start), c.message);
    EXPECT_EQ(run.exitCode, -1);
  }
}

namespace fs = std::filesystem;

// The stream is a temporary that closes at the end of its statement, so the bytes are in the file
// before the next step looks at it. An existing file is replaced.
void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A small device folder: the check looks at the files, not at what they mean.
class DeviceCheck : public ::testing::Test {
 protected:
  void SetUp() override { MakeDevice(); }
  void MakeDevice() const {
    // Starting from nothing undoes what an earlier case changed, and create_symlink below would
    // throw if the link were still there.
    fs::remove_all(Root());
    WriteFile(Root() / "store.db", "SQLite format 3");
    WriteFile(Root() / "fs/My Documents/a.txt", "Ann");
    WriteFile(Root() / "fs/b.txt", "Bob");
    WriteFile(Root() / "fs/Program Files/Vorel Find/option.dat", "saved");
    fs::create_symlink("b.txt", Root() / "fs/link");
  }
  fs::path Root() const { return temp_.Path() / "device"; }
  // A program that ends at once whatever it is given, on this device.
  ProgramStart OnDevice() const { return {"true", "--device", Root().string()}; }

  TempDir temp_;
};

TEST_F(DeviceCheck, AChangeBehindTheSessionFailsTheTestNamingThePath) {
  struct Case {
    const char* message;
    std::function<void(const fs::path&)> change;
  };
  // "Amy" is as long as "Ann", so the first case is noticed only by a check that looks beyond the
  // file's size.
  const Case cases[] = {
      {"changed fs/My Documents/a.txt", [](const fs::path& root) { WriteFile(root / "fs/My Documents/a.txt", "Amy"); }},
      {"appeared store.db-wal", [](const fs::path& root) { WriteFile(root / "store.db-wal", ""); }},
      {"vanished fs/b.txt", [](const fs::path& root) { fs::remove(root / "fs/b.txt"); }},
      {"changed fs/link: link to b.txt -> link to /etc/passwd",
       [](const fs::path& root) {
         fs::remove(root / "fs/link");
         fs::create_symlink("/etc/passwd", root / "fs/link");
       }},
      {"changed fs: folder", [](const fs::path& root) { fs::permissions(root / "fs", fs::perms(0700)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The device must be whole again before the session starts, because the start records the
    // state that Finish compares with.
    MakeDevice();
    ProgramSession session(OnDevice());
    c.change(Root());
    EXPECT_NONFATAL_FAILURE(session.Finish(), c.message);
  }
}

TEST_F(DeviceCheck, WhatMayChange) {
  // Each of these leaves the test passing: a failure here is the check
  // reporting what it must let pass.
  const auto newOptions = [](const fs::path& root) {
    // The saved options file may change without any reason given in the start.
    WriteFile(root / "fs/Program Files/Vorel Find/option.dat", "new");
  };
  const auto newFile = [](const fs::path& root) { WriteFile(root / "fs/new.txt", "x"); };
  {
    ProgramSession session(OnDevice());
    newOptions(Root());
    EXPECT_EQ(session.Finish(), 0);
  }
  {
    ProgramStart start = OnDevice();
    // Any text that is not empty lifts the check for this run.
    start.mayChangeDeviceBecause = "a test of the opt-out";
    ProgramSession session(start);
    newFile(Root());
    EXPECT_EQ(session.Finish(), 0);
  }
  {
    ProgramSession session(OnDevice());
    WriteFile(Root() / "fs/edited.txt", "x");
    // Called after the write, since it takes the folder as it is at that moment; a file written
    // later would still be reported.
    session.DeviceChangedByTest();
    EXPECT_EQ(session.Finish(), 0);
  }
  {
    // Killed before its end: a program stopped halfway is not held to it.
    ProgramSession session({"cat", "--", "-", "--device", Root().string()});
    // After "--" cat takes the rest as file names, and the first, "-", is its standard input. That
    // is still open, so cat is running when Kill comes.
    WriteFile(Root() / "fs/while-killed.txt", "x");
    session.Kill();
    EXPECT_EQ(session.Result().exitCode, -1);
  }
  EXPECT_TRUE(fs::exists(Root() / "fs/while-killed.txt")) << "the changes were made";
}

}  // namespace
}  // namespace testing_support
