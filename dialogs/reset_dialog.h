#pragma once
// The "Default options" confirmation: "YES" (or the title bar's Done) puts
// every option flag back to its default and writes option.dat at once; "NO"
// changes nothing. Its result is the command that closed it.

#include <cstdint>

#include "platform/ui/window.h"

bool ResetOptionsProcedure(platform::WindowHandle dialog, uint32_t message, platform::WParam wParam,
                           platform::LParam lParam);
