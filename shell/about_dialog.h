#pragma once
// The About dialog (command 40004 of the main dialog).

#include <cstdint>

#include "platform/ui/window.h"

bool AboutProcedure(platform::WindowHandle dialog, uint32_t message, platform::WParam wParam, platform::LParam lParam);

// Lowers the input panel and opens About over `owner` until it closes.
void ShowAbout(platform::WindowHandle owner);
