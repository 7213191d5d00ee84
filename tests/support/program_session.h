#pragma once
// Runs a program as a separate process, without a shell: its argv as given,
// script lines written to its standard input as a test sends them, its
// standard output read line by line as it comes and its standard error kept.
//
// Every read is bounded. A program that prints nothing for far longer than
// any step takes, or prints without end, is ended and fails the current test
// with a message saying so and showing what it wrote on standard error; a
// broken program never hangs the suite nor fills the test's memory.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/device_footprint.h"

namespace testing_support {

using nlohmann::json;

// The lines a program printed, in order. A line that is not JSON stays in
// its place as {"type": "unparsed", "text": LINE}: every line is an object,
// and a stray text is still there for a test to find.
struct Transcript {
  std::vector<json> lines;

  std::vector<json> Dumps() const;
  // The dumps of one dialog template, in order.
  std::vector<json> DumpsOf(int dialogTemplate) const;
  // The last dump, or the first dump of a template; an empty object when
  // there is none.
  json LastDump() const;
  json FirstDumpOf(int dialogTemplate) const;
  // The event lines of that name ("dialog", "launch", "error", ...).
  std::vector<json> Events(const std::string& event) const;
  // Script errors the program reported; a test expects none unless it says so.
  std::vector<json> Errors() const { return Events("error"); }
  // The templates of the dialogs opened, in order.
  std::vector<int> OpenedDialogs() const;
  int OpenedCount(int dialogTemplate) const;
  // The result of the last closing of a template; none when it never closed.
  std::optional<int> ClosedWith(int dialogTemplate) const;
};

// A run to its end.
struct Session : Transcript {
  // The exit code; -1 when the program did not start or ended by a signal.
  int exitCode = -1;
  // Both streams as printed.
  std::string output;
  std::string errors;
};

// How a program is started.
struct ProgramStart {
  ProgramStart() = default;
  ProgramStart(std::initializer_list<std::string> words) : argv(words) {}
  explicit ProgramStart(std::vector<std::string> words) : argv(std::move(words)) {}

  // argv[0] is a path, or a name looked up on PATH.
  std::vector<std::string> argv;
  // Variables left out of this process's environment.
  std::vector<std::string> unset;
  // "NAME=value" entries put into it (in place of any of the same name).
  std::vector<std::string> set;
  // Far longer than any step of a session takes, even under a sanitizer:
  // only a hung program stays silent on both streams this long.
  int silenceLimitMs = 60'000;
  // Far more than any session prints on either stream: only a program
  // caught in a loop gets there.
  std::size_t streamLimitBytes = std::size_t{32} << 20;
  // Why this run may change the device folder it names (named_device.h):
  // the device tool making or filling one, a test that changes the device
  // behind the program. Empty: once the program has ended by itself, the
  // folder must be as it was when the program started (device_footprint.h),
  // or the test fails naming each path.
  std::string mayChangeDeviceBecause;
};

class ProgramSession {
 public:
  // Starts the program; one that cannot start fails the current test.
  explicit ProgramSession(const ProgramStart& start);
  // Ends the input, reads the rest and waits; a program that does not end
  // within the limit is killed.
  ~ProgramSession();
  ProgramSession(const ProgramSession&) = delete;
  ProgramSession& operator=(const ProgramSession&) = delete;

  bool Started() const { return pid_ > 0; }

  // One script line (the line break is added).
  void Send(const std::string& line);
  // The end of the script.
  void CloseInput();

  // Reads output until a line for which `wanted` holds and answers it;
  // nothing when the output ends first (or a limit ended the program).
  std::optional<json> WaitFor(const std::function<bool(const json&)>& wanted);
  // Sends `script` and one "dump" more, and answers the lines read up to
  // that last dump (the dumps the script asks for come before it); the lines
  // read until the output ended when the program ended first.
  std::vector<json> Run(const std::vector<std::string>& script);
  // The last dump of Run(script); null when the program ended first.
  json Step(const std::vector<std::string>& script);

  // Ends the input, reads the rest of both streams and waits for the
  // program: its exit code, -1 when it ended by a signal.
  int Finish();
  // Ends the program at once, as a crash would.
  void Kill();

  // For a test that has just changed the device on purpose while the
  // program runs: the check at the end compares with the folder as it is now.
  void DeviceChangedByTest();

  // Everything read so far.
  const Transcript& Output() const { return transcript_; }
  const std::vector<json>& Lines() const { return transcript_.lines; }
  const std::string& OutputText() const { return output_; }
  const std::string& ErrorText() const { return errors_; }
  // The whole run, once Finish has answered.
  Session Result() const;

 private:
  // The next output line, parsed and kept; nothing at the end of the output.
  std::optional<json> NextLine();
  // Waits for either stream and reads what it has; a limit reached ends the
  // program and both streams.
  void ReadSome();
  enum class Echo { None, ToTestErrors };
  // Appends what `fd` has to `text`; closes it at its end.
  void ReadInto(int& fd, std::string& text, Echo echo);
  // Fails the current test with `why` and ends the program.
  void Fail(const std::string& why);
  int WaitForExit();
  // Compares the device folder named at the start with its footprint then.
  void CheckDeviceAsFound() const;

  std::string name_;
  std::string commandText_;  // the argv, for messages
  std::optional<std::filesystem::path> device_;
  DeviceFootprint deviceBefore_;
  int silenceLimitMs_ = 0;
  std::size_t streamLimitBytes_ = 0;
  pid_t pid_ = -1;
  int input_ = -1;
  int outputFd_ = -1;
  int errorsFd_ = -1;
  std::string output_;
  std::size_t lineStart_ = 0;  // where the first line not yet read begins
  std::string errors_;
  Transcript transcript_;
  std::optional<int> exitCode_;
};

// Matchers for WaitFor: any dump; the "dialog" event of a template in a
// state ("open", "closed").
std::function<bool(const json&)> IsDump();
std::function<bool(const json&)> IsDialogEvent(int dialogTemplate, const std::string& state);

// Runs the program with no input to its end.
Session RunProgram(const ProgramStart& start);

// The path of a program on PATH; empty when there is none.
std::filesystem::path FindOnPath(const std::string& name);

}  // namespace testing_support
