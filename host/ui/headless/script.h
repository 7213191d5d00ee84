#pragma once
// One line of a session script (docs/scripting.md): parsed and performed on
// the active dialog. A bad line reports an error event naming its number.

#include <string_view>

#include "host/ui/window_system.h"

namespace host::ui {

// False for a blank or comment line (nothing was done); true otherwise,
// also when the line was bad.
bool RunScriptLine(WindowSystem& system, std::string_view line, int lineNumber);

}  // namespace host::ui
