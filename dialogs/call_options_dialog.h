#pragma once
// The call-log options dialog (the edition with phone kinds only): which
// directions of call the call-log search takes. Done stores the three boxes
// and closes only with at least one ticked.

#include <cstdint>

#include "platform/ui/window.h"

bool CallOptionsProcedure(platform::WindowHandle dialog, uint32_t message, platform::WParam wParam,
                          platform::LParam lParam);
