#pragma once
// Reads one line of a session script into its command. The line is all it
// looks at (no dialog, no state), so every backend reads a script the same
// way and any bytes can be given to it.

#include <string>
#include <string_view>
#include <variant>

#include "host/ui/script/commands.h"

namespace host::ui::script {

// A blank line, or a comment.
struct NoCommand {
  bool operator==(const NoCommand&) const = default;
};

// Why a line is no command, as the error event says it.
struct LineError {
  std::string message;
  bool operator==(const LineError&) const = default;
};

using LineRead = std::variant<NoCommand, Command, LineError>;

// `line` without its line break.
LineRead ReadLine(std::string_view line);

}  // namespace host::ui::script
