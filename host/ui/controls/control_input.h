#pragma once
// The user's input on the screen as controls see it, whatever the backend:
// keys by their meaning (not a backend's key codes), the popup a control
// keeps open, the gestures that reach a control, and the actions a script
// asks of a control.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace host::ui {

enum class Key {
  Other,
  Return,  // Enter, either one
  Space,
  Escape,
  Tab,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Backspace,
  Delete,
  F4,
  A,  // the letter, for Ctrl+A
};

struct KeyPress {
  Key key = Key::Other;
  bool shift = false;
  bool control = false;
  bool alt = false;
};

// A popup a control opens over the screen.
enum class PopupKind {
  EntryList,  // a drop-down list of the control's entries
  MonthView,  // a month of days to pick one from
};

// What the screen keeps of an open popup.
struct PopupView {
  int highlighted = -1;  // the entry under the keyboard (-1: none)
  // The month a month view shows, and the day it marks.
  int year = 0;
  int month = 0;
  int day = 0;
};

// A gesture of the user on the screen, in device pixels.
struct TapGesture {
  int x = 0;
  int y = 0;
};
struct TextGesture {
  std::string_view utf8;  // typed text: the action's own, which outlives the gestures
};
using Gesture = std::variant<TapGesture, KeyPress, TextGesture>;
using Gestures = std::vector<Gesture>;

// What a script asks the user to do with one control.
struct TypeAction {
  std::string_view utf8;
  bool append = false;  // at the end, rather than replacing the whole text
};
struct ClickAction {};
struct CheckAction {
  bool checked = false;
};
struct SelectAction {
  int entry = 0;
};
struct SelectTextAction {
  std::string_view utf8;  // the entry's text
};
struct TapRowAction {
  int row = 0;
};
struct KeyAction {
  Key key = Key::Other;
};
struct DateAction {
  int year = 0;
  int month = 0;
  int day = 0;
};
using UserAction = std::variant<TypeAction, ClickAction, CheckAction, SelectAction, SelectTextAction, TapRowAction,
                                KeyAction, DateAction>;

}  // namespace host::ui
