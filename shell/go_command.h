#pragma once
// The "Go" soft key's state and the "Go" command: the dialog's side of a
// search, around the search run.

#include "platform/ui/window.h"
#include "shell/main_dialog_state.h"
#include "shell/program_state.h"

// Enables or greys the "Go" soft key of the main dialog's menu bar.
void SetGoEnabled(const MainDialogState& state, bool enabled);

// Command 40013 of the main dialog: reads the Find box, the Type list and
// Match Case, shows "Finding..." while the run blocks, and lists the rows;
// the run's kind, Match Case and typed query are kept in `program`.
void RunGoCommand(ProgramState& program, platform::WindowHandle dialog);
