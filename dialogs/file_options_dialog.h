#pragma once
// The file options dialog: which file groups the File Name search lists.
// It edits the file fields of the options record in memory; it has no
// cancel and closes only on a valid choice.

#include <cstdint>

#include "platform/ui/window.h"

bool FileOptionsProcedure(platform::WindowHandle dialog, uint32_t message, platform::WParam wParam,
                          platform::LParam lParam);
