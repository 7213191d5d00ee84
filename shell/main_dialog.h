#pragma once
// The main search dialog's procedure: the Find box, the Type list, Match
// Case, the result list and the menu bar with "Go" and the "Menu" popup.
// Its creation parameter is the ProgramState it works on; it handles nothing
// without one.

#include "platform/ui/window.h"

bool MainDialogProcedure(platform::WindowHandle dialog, uint32_t message, platform::WParam wParam,
                         platform::LParam lParam);
