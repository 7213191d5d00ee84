#pragma once
// The email options dialog: which parts of a message the email search looks
// at, and whether it keeps only messages delivered before or after a chosen
// day. The date condition and its direction are stored as they change; Done
// stores the rest and closes only with at least one part ticked.

#include <cstdint>

#include "platform/ui/window.h"

bool EmailOptionsProcedure(platform::WindowHandle dialog, uint32_t message, platform::WParam wParam,
                           platform::LParam lParam);
