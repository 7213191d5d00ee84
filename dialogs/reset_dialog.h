#pragma once
// The "Default options" confirmation: "YES" (or the title bar's Done) puts
// every option flag back to its default and writes option.dat at once; "NO"
// changes nothing. Its result is the command that closed it.

#include <cstdint>
#include <string_view>

#include "core/edition.h"
#include "platform/ui/window.h"

// The dialog's creation parameter: the record it resets and the folder of
// the option.dat it writes.
struct ResetTarget {
  SearchOptions& options;
  std::u16string_view programDir;
};

bool ResetOptionsProcedure(platform::WindowHandle dialog, uint32_t message, platform::WParam wParam,
                           platform::LParam lParam);
