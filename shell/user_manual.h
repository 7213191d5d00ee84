#pragma once
// The "User Manual" command: the browser on the manual page beside the
// program.

#include <string_view>

#include "platform/ui/window.h"

inline constexpr char16_t kUserManualName[] = u"\\Vorel Find For PPC_user_manual.htm";

// Lowers the input panel and starts the browser on `programDir` followed by
// kUserManualName. A failed start shows the error box, owned by `owner`.
void OpenUserManual(platform::WindowHandle owner, std::u16string_view programDir);
