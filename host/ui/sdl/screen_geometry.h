#pragma once
// Where each part of the device screen is, in device pixels of the screen:
// the title bar and its button, the soft keys, the controls of the active
// dialog, the menus and the message box. Drawing and the hit tests of taps
// use the same places, so what the user sees is what a tap reaches. The
// places inside a control and of its popup are the control's own
// (host/ui/controls).

#include <string>
#include <string_view>
#include <vector>

#include "host/ui/controls/list_rows.h"
#include "host/ui/controls/month_view.h"
#include "host/ui/controls/popup_list.h"
#include "host/ui/controls/text_wrap.h"
#include "host/ui/dialog.h"
#include "host/ui/menu.h"
#include "host/ui/menu_bar.h"
#include "host/ui/sdl/fonts.h"
#include "host/ui/window_system.h"

namespace host::ui::sdl {

platform::Rect TitleBarPlace(ScreenSize screen);
// The Done/OK button at the right of the title bar.
platform::Rect DoneButtonPlace(ScreenSize screen);
platform::Rect MenuBarPlace(ScreenSize screen);
// Soft key `index` of `count`: one key takes the left half, two share the bar.
platform::Rect SoftKeyPlace(ScreenSize screen, std::size_t index, std::size_t count);

// A control of `dialog` on the screen.
platform::Rect ControlPlace(const Dialog& dialog, const Window& control);
// The always-visible field of a drop-down combo box or date picker (the
// template's height of a combo box counts its list too).
platform::Rect FieldPlace(const Dialog& dialog, const platform::Rect& control);

// The "Menu" popup of the soft key `key` (of `count`), opening upwards from
// the bar, on the key's side.
ListPlace MenuPopupPlace(const TextMetrics& fonts, ScreenSize screen, const std::vector<MenuEntry>& entries,
                         std::size_t key, std::size_t count);
// The window's own menu at (x, y), kept on the screen.
ListPlace WindowMenuPlace(const TextMetrics& fonts, ScreenSize screen, int x, int y,
                          const std::vector<std::string>& entries);

// A message box: caption, icon, wrapped text, and its OK button.
struct MessageBoxPlace {
  platform::Rect frame;
  platform::Rect caption;
  platform::Rect icon;
  platform::Rect text;
  std::vector<std::string> lines;
  platform::Rect okButton;
};
MessageBoxPlace PlaceMessageBox(const TextMetrics& fonts, ScreenSize screen, std::string_view text);

}  // namespace host::ui::sdl

namespace host::ui::sdl {

// The entries of the window's own menu ("" is a separator).
const std::vector<std::string>& WindowMenuEntries();
inline constexpr int kWindowMenuPortrait = 0;
inline constexpr int kWindowMenuLandscape = 1;
inline constexpr int kWindowMenuSquare = 2;
inline constexpr int kWindowMenuRotate = 4;

}  // namespace host::ui::sdl
