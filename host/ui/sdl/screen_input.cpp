/*
 * Turns taps, keys, typed text and the wheel into changes of the view state, commands to the
 * window system and calls on controls. Tap and Key ask first for what lies on top: the message
 * box, then a program's screen, then an open popup, and only then the active dialog. The view
 * holds which popup is open and the handle of its owner; menus, entries and controls are looked up
 * again for each input, so nothing here points at a window that has gone. A popup is closed before
 * its choice is carried out.
 */
#include "host/ui/sdl/screen_input.h"

#include <algorithm>

#include "base/text.h"
#include "host/ui/controls/control.h"
#include "host/ui/dialog.h"
#include "host/ui/menu_bar.h"
#include "host/ui/sdl/focus.h"
#include "host/ui/sdl/keys.h"
#include "host/ui/sdl/screen_geometry.h"
#include "host/ui/user_input.h"

namespace host::ui::sdl {

namespace {

using platform::Rect;

// Null both without an active dialog and when the dialog's handle leads to no menu bar, so callers
// test one pointer.
MenuBar* ActiveMenuBar(WindowSystem& system) {
  const Dialog* dialog = system.ActiveDialog();
  return dialog ? system.FindAs<MenuBar>(dialog->MenuBar()) : nullptr;
}

// The drop-down key of the bar and its place among the keys.
const SoftKey* DropDownKey(const MenuBar& bar, std::size_t& index) {
  // The first key with a popup wins, as in PaintMenuPopup, so the hit test and the drawing mean
  // the same menu. `index` is written only when a key is found.
  for (std::size_t i = 0; i < bar.Keys().size(); ++i) {
    if (bar.Keys()[i].popup) {
      index = i;
      return &bar.Keys()[i];
    }
  }
  return nullptr;
}

// The place a tap reaches a control at: a combo box or date picker only by its field.
Rect HitPlace(const Dialog& dialog, const Window& window) {
  const Rect place = ControlPlace(dialog, window);
  const Control* control = window.AsControl();
  return control ? control->TapPlace(place, FieldPlace(dialog, place)) : place;
}

// The menu entries that can be chosen.
std::vector<bool> Choosable(const std::vector<MenuEntry>& entries) {
  // One flag for each entry, separators included, so a position in this list is also the position
  // in `entries`; PopupKey relies on that.
  std::vector<bool> choosable;
  for (const auto& entry : entries) choosable.push_back(!entry.Separator() && !entry.Grayed() && !entry.popup);
  return choosable;
}

}  // namespace

ScreenShapes ScreenShapes::ForScreen(ScreenSize screen) {
  const int shortSide = std::min(screen.width, screen.height);
  const int longSide = std::max(screen.width, screen.height);
  // With equal sides all three shapes would be the same and turning would change nothing.
  if (shortSide == longSide) return {};  // a square device turns through the standard shapes
  // A screen of 320 by 240 gives portrait 240 by 320, landscape 320 by 240 and square 240 by 240.
  return {{shortSide, longSide}, {longSide, shortSide}, {shortSide, shortSide}};
}

ScreenSize ScreenShapes::After(ScreenSize now) const {
  if (now == portrait) return landscape;
  if (now == landscape) return square;
  // Square ends up here, and so does a size that is none of the three, which brings it into the
  // cycle.
  return portrait;
}

// ---- Taps

void ScreenInput::Tap(int x, int y) {
  const ScreenSize screen = system_.Screen();
  // The box takes the tap wherever it lands. Its layout is worked out again from the same text as
  // in the drawing, so the OK button is where the user sees it.
  if (view_.messageBox) {
    const auto place = PlaceMessageBox(fonts_, screen, Utf16ToUtf8(view_.messageBox->text));
    if (Contains(place.okButton, x, y)) DismissMessageBox();
    return;
  }
  if (view_.program) {
    if (Contains(DoneButtonPlace(screen), x, y)) view_.program.reset();
    return;
  }
  if (view_.popup != Popup::None) {
    TapPopup(x, y);
    return;
  }
  Dialog* dialog = system_.ActiveDialog();
  if (!dialog) return;
  // A tap on the title bar ends here even beside the button, so it does not reach a control lying
  // under the bar.
  if (Contains(TitleBarPlace(screen), x, y)) {
    if (dialog->HasDoneButton() && Contains(DoneButtonPlace(screen), x, y)) SendCommand(system_, platform::kIdOk);
    return;
  }
  if (dialog->MenuBar() && Contains(MenuBarPlace(screen), x, y)) {
    if (auto* bar = ActiveMenuBar(system_)) {
      for (std::size_t i = 0; i < bar->Keys().size() && i < 2; ++i) {
        if (Contains(SoftKeyPlace(screen, i, bar->Keys().size()), x, y)) PressSoftKey(i);
      }
    }
    return;
  }
  // The frontmost control under the tap: the last one made.
  const auto& children = dialog->Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Window* control = system_.Find(*it);
    // A child's handle may no longer lead to a window; such a child is passed over, as a hidden
    // one is.
    if (!control || !control->Visible()) continue;
    if (!Contains(HitPlace(*dialog, *control), x, y)) continue;
    // The tap goes on to the controls made earlier, which lie behind this one.
    if (control->AsControl() && control->AsControl()->LetsTapsThrough()) continue;
    TapControl(*control, x, y);
    return;
  }
}

void ScreenInput::PressSoftKey(std::size_t index) {
  auto* bar = ActiveMenuBar(system_);
  // F2 asks for index 1 even when the bar has one key; the check makes that a key press without
  // effect.
  if (!bar || index >= bar->Keys().size()) return;
  const SoftKey& key = bar->Keys()[index];
  if (key.popup) {
    view_.ClosePopup();
    view_.popup = Popup::Menu;
    return;
  }
  SendCommand(system_, key.command);  // a disabled key does nothing
}

// The popup's kind and owner are read before ClosePopup, which resets the view's popup state.
// Closing comes before the handling so that a handler can open the popup again, as TapMenu does
// for a grayed entry.
void ScreenInput::TapPopup(int x, int y) {
  const Popup popup = view_.popup;
  Control* owner = PopupOwner();
  const Dialog* dialog = system_.ActiveDialog();
  view_.ClosePopup();
  if (popup == Popup::Menu) TapMenu(x, y);
  if (popup == Popup::WindowMenu) TapWindowMenu(x, y);
  if ((popup == Popup::ComboList || popup == Popup::MonthView) && owner && dialog) owner->OnPopupTap(x, y, screen_);
}

void ScreenInput::TapMenu(int x, int y) {
  auto* bar = ActiveMenuBar(system_);
  std::size_t key = 0;
  const SoftKey* dropDown = bar ? DropDownKey(*bar, key) : nullptr;
  const auto* entries = dropDown ? system_.Menus().Entries(dropDown->popup) : nullptr;
  if (!entries) return;
  const int at = EntryAt(MenuPopupPlace(fonts_, system_.Screen(), *entries, key, bar->Keys().size()), x, y);
  // A tap off the entries leaves the menu closed, as TapPopup has already closed it.
  if (at < 0) return;
  const MenuEntry& entry = (*entries)[static_cast<std::size_t>(at)];
  if (entry.Separator() || entry.Grayed() || entry.popup) {
    view_.popup = Popup::Menu;  // a tap on nothing to choose keeps the menu open
    return;
  }
  SendCommand(system_, entry.command);
}

void ScreenInput::TapWindowMenu(int x, int y) {
  const ScreenSize screen = system_.Screen();
  // A position that matches none of the constants, such as 3 or a negative one, turns nothing, and
  // the menu stays closed.
  const int at = EntryAt(WindowMenuPlace(fonts_, screen, view_.menuX, view_.menuY, WindowMenuEntries()), x, y);
  if (at == kWindowMenuPortrait) Rotate(shapes_.portrait);
  if (at == kWindowMenuLandscape) Rotate(shapes_.landscape);
  if (at == kWindowMenuSquare) Rotate(shapes_.square);
  if (at == kWindowMenuRotate) Rotate(shapes_.After(screen));
}

void ScreenInput::TapControl(Window& control, int x, int y) {
  if (TakesFocus(control)) view_.focus = control.Handle();
  // A disabled control does not act, but it still uses up the tap: Tap stops at it and does not
  // try those behind.
  if (!control.Enabled()) return;
  if (Control* kind = control.AsControl()) kind->OnTap(x, y, screen_);
}

void ScreenInput::OpenWindowMenu(int x, int y) {
  if (view_.messageBox) return;
  view_.ClosePopup();
  view_.popup = Popup::WindowMenu;
  // The point is kept in the view because the drawing and TapWindowMenu both work out the menu's
  // place from it.
  view_.menuX = x;
  view_.menuY = y;
}

Control* ScreenInput::PopupOwner() const {
  Window* owner = system_.Find(view_.popupOwner);
  return owner ? owner->AsControl() : nullptr;
}

void ScreenInput::Rotate(ScreenSize screen) {
  // A popup's place follows from the size of the screen, so none stays open across a turn.
  view_.ClosePopup();
  system_.Rotate(screen);
}

// ---- Keys

void ScreenInput::Key(SDL_Keycode key, uint16_t modifiers) {
  if (view_.messageBox) {
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE || key == SDLK_SPACE) DismissMessageBox();
    return;
  }
  if (view_.program) {
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) view_.program.reset();
    return;
  }
  // Asked before the popup, so F9 turns the screen even with one open; a message box or a
  // program's screen still holds it back.
  if (key == SDLK_F9) {
    Rotate(shapes_.After(system_.Screen()));
    return;
  }
  if (view_.popup != Popup::None) {
    PopupKey(KeyPressOf(key, modifiers));
    return;
  }
  if (key == SDLK_F1 || key == SDLK_F2) {
    PressSoftKey(key == SDLK_F1 ? 0 : 1);
    return;
  }
  if (key == SDLK_TAB) {
    // The last argument is true for forwards, that is, when Shift is not held.
    view_.focus = NextFocus(system_, view_, (modifiers & KMOD_SHIFT) == 0);
    return;
  }
  Window* focused = FocusedControl(system_, view_);
  if (Control* control = focused ? focused->AsControl() : nullptr) control->OnKey(KeyPressOf(key, modifiers), screen_);
}

void ScreenInput::PopupKey(const KeyPress& key) {
  if (key.key == Key::Escape) {
    view_.ClosePopup();
    return;
  }
  if (view_.popup == Popup::ComboList || view_.popup == Popup::MonthView) {
    if (Control* owner = PopupOwner()) {
      owner->OnPopupKey(key, screen_);
    } else if (key.key == Key::Return || key.key == Key::Space) {
      view_.ClosePopup();
    }
    return;
  }
  // The soft key's menu or the window's menu: Up and Down move over the entries that can be chosen.
  std::vector<bool> choosable;
  if (view_.popup == Popup::Menu) {
    auto* bar = ActiveMenuBar(system_);
    std::size_t index = 0;
    const SoftKey* dropDown = bar ? DropDownKey(*bar, index) : nullptr;
    if (const auto* entries = dropDown ? system_.Menus().Entries(dropDown->popup) : nullptr)
      choosable = Choosable(*entries);
  } else if (view_.popup == Popup::WindowMenu) {
    for (const auto& entry : WindowMenuEntries()) choosable.push_back(!entry.empty());
  }
  // `choosable` is still empty here when the bar or its menu can no longer be found.
  const ListKeyOutcome outcome = ListPopupKey(key.key, choosable, view_.popupView.highlighted, -1);
  if (outcome.what == ListKeyOutcome::What::Closed) view_.ClosePopup();
  if (outcome.what != ListKeyOutcome::What::Chosen) return;
  const int chosen = outcome.entry;
  // Kept before closing, because the branches below still need to know which menu the choice came
  // from.
  const Popup popup = view_.popup;
  view_.ClosePopup();
  if (popup == Popup::Menu) {
    auto* bar = ActiveMenuBar(system_);
    std::size_t index = 0;
    const SoftKey* dropDown = bar ? DropDownKey(*bar, index) : nullptr;
    if (const auto* entries = dropDown ? system_.Menus().Entries(dropDown->popup) : nullptr)
      SendCommand(system_, (*entries)[static_cast<std::size_t>(chosen)].command);
  } else if (popup == Popup::WindowMenu) {
    const ScreenSize shapes[] = {shapes_.portrait, shapes_.landscape, shapes_.square};
    // The array follows the order of the constants: 0 portrait, 1 landscape, 2 square. On a
    // portrait screen, choosing 1 and choosing 4 both lead to landscape, the latter through After.
    // The cap keeps the index inside the array.
    Rotate(chosen == kWindowMenuRotate ? shapes_.After(system_.Screen()) : shapes[std::min(chosen, 2)]);
  }
}

void ScreenInput::Text(std::string_view utf8) {
  if (view_.messageBox || view_.program || view_.popup != Popup::None) return;
  Window* focused = FocusedControl(system_, view_);
  Control* control = focused ? focused->AsControl() : nullptr;
  const auto units = Utf8ToUtf16(utf8);
  // Text that cannot be converted is dropped whole.
  if (control && units) control->OnType(*units);
}

void ScreenInput::Scroll(int x, int y, int rows) {
  Dialog* dialog = system_.ActiveDialog();
  if (!dialog || view_.popup != Popup::None || view_.messageBox || view_.program) return;
  // Goes from the first control made, and over its whole place instead of its HitPlace. A control
  // that answers false leaves the wheel to the next one under the pointer.
  for (const auto child : dialog->Children()) {
    Window* window = system_.Find(child);
    if (!window || !window->Visible() || !Contains(ControlPlace(*dialog, *window), x, y)) continue;
    Control* control = window->AsControl();
    if (control && control->OnScroll(rows, screen_)) return;
  }
}

}  // namespace host::ui::sdl
