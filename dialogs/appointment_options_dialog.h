#pragma once
// The appointment options dialog: whether the appointment search looks in
// the notes too, and whether it keeps only appointments before or after a
// chosen day. The date condition and its direction are stored as they
// change; Done stores the rest and always closes.

#include <cstdint>

#include "platform/ui/window.h"

bool AppointmentOptionsProcedure(platform::WindowHandle dialog, uint32_t message, platform::WParam wParam,
                                 platform::LParam lParam);
