#pragma once
// The frame every dialog shares: full screen with a Done button in the title
// bar and the input panel down, a soft-key menu bar of one of three kinds,
// and the move to the template of the new layout at every size change.

#include <cstdint>

#include "dialogs/screen_layout.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"

// SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN.
inline constexpr uint32_t kDialogFrameFlags =
    platform::kShidifDoneButton | platform::kShidifSizeDialogFullScreen | platform::kShidifSipDown;
static_assert(kDialogFrameFlags == 13);

// Makes the dialog full screen with its Done button and the input panel down.
void InitDialogFrame(platform::WindowHandle dialog, uint32_t flags = kDialogFrameFlags);

enum class MenuBarKind {
  Main,          // menu-bar resource 102 over menu 102: "Go" and "Menu"
  Confirmation,  // menu 105: "YES" and "NO"
  Done,          // menu 118: "Done"
};

// The menu bar window, or none when it cannot be created (the dialog then
// has no soft keys).
platform::WindowHandle CreateMenuBar(platform::WindowHandle dialog, MenuBarKind kind);

// Every dialog's size change: classify the screen again and relayout with
// the template of `set` for that layout.
void RelayoutForScreen(platform::WindowHandle dialog, const TemplateSet& set);
