#pragma once
// The handheld shell's part of the window system: full-screen dialogs with a
// Done button in the title bar, the soft-key menu bar and the input panel.

#include <cstdint>

#include "platform/ui/window.h"

namespace platform {

// ---- Full-screen dialogs (SHInitDialog) -------------------------------------

inline constexpr uint32_t kShidimFlags = 0x0001;

inline constexpr uint32_t kShidifDoneButton = 0x0001;
inline constexpr uint32_t kShidifSizeDialog = 0x0002;
inline constexpr uint32_t kShidifSizeDialogFullScreen = 0x0004;
inline constexpr uint32_t kShidifSipDown = 0x0008;
inline constexpr uint32_t kShidifEmptyMenu = 0x0020;  // an empty menu bar

struct ShInitDialogInfo {
  uint32_t mask = kShidimFlags;
  WindowHandle dialog;
  uint32_t flags = 0;
};

bool SHInitDialog(const ShInitDialogInfo& info);

// ---- The soft-key menu bar (SHCreateMenuBar) --------------------------------

// The menu bar description's size word, as the platform checks it.
inline constexpr uint32_t kShMenuBarInfoSize = 36;

inline constexpr uint32_t kShcmbfEmptyBar = 0x0001;
// The resource is a menu whose first level gives the soft keys; without the
// flag it is a menu-bar resource that names its keys and their menu.
inline constexpr uint32_t kShcmbfHMenu = 0x0010;

struct ShMenuBarInfo {
  uint32_t size = 0;  // kShMenuBarInfoSize
  WindowHandle owner;
  uint32_t flags = 0;
  uint16_t resourceId = 0;
  ModuleHandle resourceInstance;
  uint32_t bitmapId = 0;
  uint32_t bitmapImages = 0;
  WindowHandle menuBar;  // out: the menu bar window
  uint32_t background = 0;
};

// Creates the menu bar of `info.owner`; false when it cannot.
bool SHCreateMenuBar(ShMenuBarInfo& info);

// Messages to the menu bar window.
inline constexpr uint32_t kShcmbmGetSubMenu = 0x0591;       // lParam: a soft key's command; result: MenuHandle value
inline constexpr uint32_t kTbGetButtonInfo = kWmUser + 63;  // wParam: command; lParam: ToolbarButtonInfo*
inline constexpr uint32_t kTbSetButtonInfo = kWmUser + 64;

// A soft key's button block; its size word must say kToolbarButtonInfoSize.
inline constexpr uint32_t kToolbarButtonInfoSize = 32;

inline constexpr uint32_t kTbifImage = 0x0001;
inline constexpr uint32_t kTbifText = 0x0002;
inline constexpr uint32_t kTbifState = 0x0004;
inline constexpr uint32_t kTbifStyle = 0x0008;
inline constexpr uint32_t kTbifCommand = 0x0020;

inline constexpr uint8_t kTbstateEnabled = 0x04;
inline constexpr uint8_t kTbstateIndeterminate = 0x10;  // shown greyed, not pressable

inline constexpr uint8_t kTbstyleButton = 0x00;
inline constexpr uint8_t kTbstyleDropDown = 0x08;
inline constexpr uint8_t kTbstyleAutoSize = 0x10;

struct ToolbarButtonInfo {
  uint32_t size = 0;  // kToolbarButtonInfoSize
  uint32_t mask = 0;  // kTbif* bits saying which fields count
  int32_t command = 0;
  int32_t image = 0;
  uint8_t state = 0;
  uint8_t style = 0;
  uint16_t width = 0;
  uintptr_t param = 0;
  char16_t* text = nullptr;  // written by kTbGetButtonInfo, read by kTbSetButtonInfo
  int32_t textCapacity = 0;
};

// ---- The input panel --------------------------------------------------------

inline constexpr int kSipUp = 0;
inline constexpr int kSipDown = 1;
inline constexpr int kSipForceDown = 2;
inline constexpr int kSipUnchanged = 3;

bool SHSipPreference(WindowHandle window, int request);

}  // namespace platform
