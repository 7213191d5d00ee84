#pragma once
// The state of a dialog as one JSON object: its template, the screen's
// layout, its caption, every control (identifier, class, own state, enabled,
// visible, place in pixels relative to the dialog's client area), its menu bar
// (soft keys and the drop-down popup) and the input panel; and the event
// line a message box is reported as.

#include "host/ui/backend.h"
#include "host/ui/dialog.h"
#include "host/ui/window_system.h"

namespace host::ui {

Json DumpDialog(const WindowSystem& system, const Dialog& dialog);

// The event line of a message box: text, caption, style and owner template.
Json MessageBoxEvent(const MessageBoxRequest& request);

}  // namespace host::ui
