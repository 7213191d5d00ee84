#pragma once
// This edition's program in a scripted session on a test device, run as a
// separate process: script lines go to its standard input as the test sends
// them, and its JSON output lines are read as they come. Used by the
// end-to-end tests of the window system.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/dump_reading.h"

namespace ui_tests {

using nlohmann::json;

class ProgramProcess {
 public:
  // Starts the program with `--device deviceRoot --script -`.
  explicit ProgramProcess(const std::filesystem::path& deviceRoot);
  // Ends the script and waits for the program; one that does not end is killed.
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool Started() const { return pid_ > 0; }

  // One script line (the line break is added).
  void Send(const std::string& line);
  // The end of the script.
  void CloseInput();

  // Reads output until a line for which `wanted` holds and answers it;
  // nothing when the output ends first (or stays silent far too long, so a
  // broken program fails the test instead of hanging it).
  std::optional<json> WaitFor(const std::function<bool(const json&)>& wanted);
  // Reads the rest of the output.
  void ReadToEnd();
  // Every line read so far, in order.
  const std::vector<json>& Lines() const { return lines_; }

  // The exit code once the program has ended (after ReadToEnd or Kill);
  // -1 when it was ended by a signal.
  int Wait();
  // Ends the program at once, as a crash would.
  void Kill();

 private:
  // The next complete output line; nothing at the end of the output.
  std::optional<std::string> NextLine();

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string pending_;
  std::vector<json> lines_;
  std::optional<int> exitCode_;
};

// The outcome of a whole script run at once.
struct Session {
  int exitCode = -1;
  std::vector<json> lines;

  std::vector<json> Dumps() const;
  // The event lines of that name ("dialog", "error", ...).
  std::vector<json> Events(const std::string& name) const;
};

// Runs `script` to its end on the device in `deviceRoot`.
Session RunScript(const std::filesystem::path& deviceRoot, const std::vector<std::string>& script);

using testing_support::Control;

// Matchers for WaitFor.
std::function<bool(const json&)> IsDump();
std::function<bool(const json&)> IsDialogEvent(int templateId, const std::string& state);

}  // namespace ui_tests
