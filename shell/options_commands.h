#pragma once
// The dialogs that the main dialog's menu commands open: every options
// dialog and the reset of the options.

#include <cstdint>
#include <string_view>

#include "core/edition.h"
#include "platform/ui/window.h"

// Opens the dialog of `command` owned by `owner` over `options` (the reset
// also saves them in option.dat of `programDir`) and waits until it closes;
// false for a command that opens no dialog.
bool OpenOptionsDialogOfCommand(SearchOptions& options, std::u16string_view programDir, platform::WindowHandle owner,
                                uint16_t command);
