#pragma once
// The user's taps and keys on the device screen, turned into what the user
// does (host/ui/user_input.h) and into the view's own changes (focus,
// popups, scrolling). Places are device pixels of the screen; the hit tests
// use screen_geometry.h, as the drawing does.
//
// Keys: Tab and Shift+Tab move the focus; F1 and F2 are the soft keys; F9
// turns the screen; Escape closes a popup. Every other key goes to the open
// popup or to the focused control, which knows its own keys
// (host/ui/controls).

#include <string_view>

#include <SDL.h>

#include "host/ui/sdl/fonts.h"
#include "host/ui/sdl/view_screen.h"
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
      : system_(system), view_(view), fonts_(fonts), shapes_(shapes), screen_(system, view, fonts) {}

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
  void TapMenu(int x, int y);
  void TapWindowMenu(int x, int y);
  void TapControl(Window& control, int x, int y);
  void PressSoftKey(std::size_t index);
  void PopupKey(const KeyPress& key);
  // The control whose popup is open; none when it is gone.
  Control* PopupOwner() const;
  void Rotate(ScreenSize screen);

  WindowSystem& system_;
  ViewState& view_;
  const FontSet& fonts_;
  ScreenShapes shapes_;
  ViewScreen screen_;
};

}  // namespace host::ui::sdl
