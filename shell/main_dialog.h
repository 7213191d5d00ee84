#pragma once
// The main search dialog's procedure.

#include "platform/ui/window.h"

bool MainDialogProcedure(platform::WindowHandle dialog, uint32_t message, platform::WParam wParam,
                         platform::LParam lParam);
