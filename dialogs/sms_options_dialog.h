#pragma once
// The SMS options dialog (the edition with phone kinds only): whether the
// SMS search looks at the sender, the text or both, and whether it keeps
// only messages delivered before or after a chosen day. The date condition
// and its direction are stored as they change; Done stores the rest and
// closes only with the sender or the text ticked.

#include <cstdint>

#include "platform/ui/window.h"

bool SmsOptionsProcedure(platform::WindowHandle dialog, uint32_t message, platform::WParam wParam,
                         platform::LParam lParam);
