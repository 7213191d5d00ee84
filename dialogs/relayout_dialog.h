#pragma once
// RelayoutDialog: moves every control of a live dialog to its place in
// another template of the same dialog, keeping every text and state.

#include <cstdint>

#include "platform/ui/window.h"

// True only when every control of the template was found and its move
// deferred, the moves were performed, and at most one control of the
// template has no identifier (0xFFFF). False, with nothing moved, when the
// template cannot be found, loaded or read, the moves cannot be begun, or a
// control of the template is missing from the dialog.
bool RelayoutDialog(platform::ModuleHandle instance, platform::WindowHandle dialog, uint16_t templateNumber);
