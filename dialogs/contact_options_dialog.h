#pragma once
// The contact options dialog: which of the six field groups the contact
// search looks in. Nothing is stored before Done; it closes only with at
// least one group ticked.

#include <cstdint>

#include "platform/ui/window.h"

bool ContactOptionsProcedure(platform::WindowHandle dialog, uint32_t message, platform::WParam wParam,
                             platform::LParam lParam);
