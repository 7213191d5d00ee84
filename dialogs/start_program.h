#pragma once
// Starting one of the device's programs on a file: the file explorer, the
// browser.

#include <cstdint>

#include "platform/ui/window.h"

inline constexpr char16_t kFileExplorer[] = u"\\windows\\fexplore.exe";
inline constexpr char16_t kBrowser[] = u"\\windows\\iexplore.exe";

// Starts `program` with `filePath` as its whole command line, as it stands
// (not quoted), and does not wait for it. When the start fails, shows
// "Can't open the file!\nError N!" with the platform's error code, caption
// "Error", owned by `owner`. Answers whether the program started.
bool StartDeviceProgram(platform::WindowHandle owner, const char16_t* program, const char16_t* filePath);

// The same message for a file that cannot be opened, with error code `error`.
void ReportCannotOpen(platform::WindowHandle owner, uint32_t error);
