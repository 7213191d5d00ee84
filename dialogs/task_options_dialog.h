#pragma once
// The task options dialog: whether the task search looks in the notes too.
// Done always closes it and stores the box.

#include <cstdint>

#include "platform/ui/window.h"

bool TaskOptionsProcedure(platform::WindowHandle dialog, uint32_t message, platform::WParam wParam,
                          platform::LParam lParam);
