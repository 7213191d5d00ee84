#pragma once
// The headless backend: a fixed screen, no clock, and a script for the user.
// Each script line is one action of the user (docs/scripting.md); standard
// output carries only JSON lines: state dumps and events, in order.

#include <cstdio>
#include <optional>
#include <string>

#include "host/ui/backend.h"
#include "host/ui/script/script_lines.h"

namespace host::ui {

class HeadlessBackend : public Backend {
 public:
  // Reads the script from `scriptFd` (a file or a pipe, read as it comes) and
  // writes its output lines to `out`.
  HeadlessBackend(int scriptFd, std::FILE* out) : scriptFd_(scriptFd), out_(out) {}

  bool RunNextInput(WindowSystem& system) override;
  // Answered OK at once, and printed as an event.
  int ShowMessageBox(const MessageBoxRequest& request) override;
  void Report(const nlohmann::ordered_json& event) override;

 private:
  // The next line of the script, answering other processes' requests while it
  // waits; nothing at the end of the script.
  std::optional<std::string> NextLine(WindowSystem& system);

  int scriptFd_;
  std::FILE* out_;
  script::ScriptLines lines_;
};

}  // namespace host::ui
