#pragma once
// The dialogs that the main dialog's menu commands open: every options
// dialog and the reset of the options.

#include <cstdint>

#include "platform/ui/window.h"

// Opens the dialog of `command` owned by `owner` and waits until it closes;
// false for a command that opens no dialog.
bool OpenOptionsDialogOfCommand(platform::WindowHandle owner, uint16_t command);
