#pragma once
// Session script commands carried out on the active dialog as the user's
// actions (docs/scripting.md). A line that is no command, or a command the
// user could not do, reports an error event naming the line's number.

#include <string_view>

#include "host/ui/script/commands.h"
#include "host/ui/user_input.h"
#include "host/ui/window_system.h"

namespace host::ui {

// The screen a `rotate` turns to.
ScreenSize LayoutScreen(script::Layout layout);

// Does what `command` says; the error text when it could not be done.
InputError PerformCommand(WindowSystem& system, const script::Command& command);

// Reports `error`, if any, as the error event of line `lineNumber`.
void ReportLineError(WindowSystem& system, int lineNumber, const InputError& error);

// Reads, performs and reports one line. False for a blank or comment line
// (nothing was done); true otherwise, also when the line was bad.
bool RunScriptLine(WindowSystem& system, std::string_view line, int lineNumber);

}  // namespace host::ui
