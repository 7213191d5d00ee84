#pragma once
// The state of a dialog as one JSON object: its template, the screen's
// layout, its caption, every control (identifier, class, own state, enabled,
// visible, place in pixels relative to the dialog's client area), its menu bar
// (soft keys and the drop-down popup) and the input panel.

#include "host/ui/dialog.h"
#include "host/ui/window_system.h"

namespace host::ui {

Json DumpDialog(const WindowSystem& system, const Dialog& dialog);

}  // namespace host::ui
