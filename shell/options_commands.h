#pragma once
// The dialogs that the main dialog's menu commands open: every options
// dialog and the reset of the options.

#include <cstdint>

#include "core/edition.h"
#include "platform/ui/window.h"

// Opens the dialog of `command` owned by `owner` over `options` and waits
// until it closes; false for a command that opens no dialog.
bool OpenOptionsDialogOfCommand(SearchOptions& options, platform::WindowHandle owner, uint16_t command);
