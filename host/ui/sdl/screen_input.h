#pragma once
// The user's taps and keys on the device screen, turned into what the user
// does (host/ui/user_input.h) and into the view's own changes (focus,
// popups, scrolling). Places are device pixels of the screen; the hit tests
// use screen_geometry.h, as the drawing does.
//
// Keys: Tab and Shift+Tab move the focus; F1 and F2 are the soft keys; F9
// turns the screen; Escape closes a popup. In an edit box, typing, Backspace,
// Delete, Left, Right, Home, End and Ctrl+A; on a button or check box, Space
// or Enter; in a combo box, Up and Down pick, Enter or F4 drops the list
// down; in a list view, Enter, Up and Down; in a date picker, Up and Down
// step a day, Page Up and Page Down a month, Enter opens the month view.

#include <string_view>

#include <SDL.h>

#include "host/ui/sdl/fonts.h"
#include "host/ui/sdl/view_state.h"
#include "host/ui/window_system.h"

namespace host::ui::sdl {

// The three shapes of the screen, which F9 and the window menu go through.
struct ScreenShapes {
  ScreenSize portrait{240, 320};
  ScreenSize landscape{320, 240};
  ScreenSize square{240, 240};

  // The device's screen in its three shapes (its short and long sides).
  static ScreenShapes ForScreen(ScreenSize screen);
  // Portrait, then landscape, then square, then portrait again.
  ScreenSize After(ScreenSize now) const;
};

class ScreenInput {
 public:
  ScreenInput(WindowSystem& system, ViewState& view, const FontSet& fonts, ScreenShapes shapes)
      : system_(system), view_(view), fonts_(fonts), shapes_(shapes) {}

  void Tap(int x, int y);
  // The secondary button: the window's own menu.
  void OpenWindowMenu(int x, int y);
  void Key(SDL_Keycode key, uint16_t modifiers);
  // Text typed (UTF-8) into the focused edit box.
  void Text(std::string_view utf8);
  // The wheel over (x, y): `rows` up (negative) or down.
  void Scroll(int x, int y, int rows);

  // The message box's OK.
  void DismissMessageBox() { view_.messageBox.reset(); }

 private:
  void TapPopup(int x, int y);
  void TapControl(Window& control, const platform::Rect& place, int x, int y);
  void PressSoftKey(std::size_t index);
  void PopupKey(SDL_Keycode key);
  void ControlKey(Window& control, SDL_Keycode key, uint16_t modifiers);
  void EditKey(Window& control, SDL_Keycode key, uint16_t modifiers);
  void Rotate(ScreenSize screen);
  void OpenMonthView(Window& picker);
  void StepDate(Window& picker, int days, int months);
  void ShowRow(Window& list, int row);

  WindowSystem& system_;
  ViewState& view_;
  const FontSet& fonts_;
  ScreenShapes shapes_;
};

}  // namespace host::ui::sdl
