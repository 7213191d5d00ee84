#pragma once
// A control of a dialog as it is shown: it paints itself on a painter and
// answers the user's taps, keys and wheel, and the popup it opens. The
// screen it is shown on (ControlScreen) is the backend's; a control needs
// to know nothing of it but its places, its scrolling and its popup.

#include <optional>
#include <string_view>

#include "host/ui/controls/control_input.h"
#include "host/ui/controls/painter.h"
#include "host/ui/window.h"
#include "host/ui/window_system.h"

namespace host::ui {

class TextItems;

// Where and how a control is painted.
struct ControlLook {
  platform::Rect place;  // the control on the screen
  platform::Rect field;  // the always-visible field of a drop-down control
  bool focused = false;  // it has the keyboard focus
  int scrollTop = 0;     // the first row or line shown
};

// How a control's open popup is painted.
struct PopupLook {
  ScreenSize screen;
  platform::Rect field;  // the owner's field, which the popup opens beside
  const PopupView& view;
};

// The screen a control is shown on, as its input sees it.
class ControlScreen {
 public:
  virtual ~ControlScreen() = default;

  virtual ScreenSize Size() const = 0;
  virtual const TextMetrics& Metrics() const = 0;
  // The control on the screen, and its drop-down field.
  virtual platform::Rect Place(const Window& control) const = 0;
  virtual platform::Rect Field(const Window& control) const = 0;
  // The first row or line of the control that is shown.
  virtual int ScrollTop(const Window& control) const = 0;
  virtual void SetScrollTop(const Window& control, int top) = 0;
  // Opens the control's popup, closing any other.
  virtual void OpenPopup(const Window& owner, PopupKind kind, const PopupView& view) = 0;
  // Reopens a popup after a tap on it closed it.
  virtual void KeepPopup(const Window& owner, PopupKind kind) = 0;
  virtual void ClosePopup() = 0;
  // The open popup's view.
  virtual PopupView& Popup() = 0;
};

// The kinds of control, for the operations that are for one kind only.
enum class ControlKind { Static, Button, Edit, ComboBox, ListBox, ListView, DatePicker };

class Control : public Window {
 public:
  using Window::Window;

  Control* AsControl() override { return this; }
  const Control* AsControl() const override { return this; }
  virtual ControlKind Kind() const = 0;

  // ---- What the user does to the control by its identifier
  // (host/ui/user_input.h), for the operations more than one kind takes.
  // A tap: false when the kind does nothing when tapped.
  virtual bool UserTap() { return false; }
  // A key press (a virtual key): false when the kind takes no keys.
  virtual bool UserKeyDown(uint16_t /*virtualKey*/) { return false; }
  // The entries the user picks from; none when the kind has none.
  virtual const TextItems* Entries() const { return nullptr; }
  // Picks entry `position`: nothing when the kind has no entries, false
  // when it has no such entry.
  virtual std::optional<bool> UserPickEntry(int /*position*/) { return std::nullopt; }

  // ---- Look
  virtual void Paint(Painter& /*painter*/, const ControlLook& /*look*/) const {}
  virtual void PaintPopup(Painter& /*painter*/, const PopupLook& /*look*/) const {}

  // ---- Input
  // True for a kind that takes the keyboard focus (when visible and enabled).
  virtual bool TakesFocus() const { return false; }
  // True when a tap goes through it to a control behind.
  virtual bool LetsTapsThrough() const { return false; }
  // Where a tap reaches the control: all of it, or only its field.
  virtual platform::Rect TapPlace(const platform::Rect& place, const platform::Rect& /*field*/) const { return place; }
  // A tap at (x, y) of the screen on the enabled control.
  virtual void OnTap(int /*x*/, int /*y*/, ControlScreen& /*screen*/) {}
  // A key while the control has the focus.
  virtual void OnKey(const KeyPress& /*key*/, ControlScreen& /*screen*/) {}
  // Text typed while the control has the focus.
  virtual void OnType(std::u16string_view /*units*/) {}
  // The wheel over the control: `rows` up (negative) or down; false when the
  // control does not scroll.
  virtual bool OnScroll(int /*rows*/, ControlScreen& /*screen*/) { return false; }
  // A tap or a key on the control's open popup. The screen has closed the
  // popup before a tap; the control keeps it open when the tap chose nothing.
  virtual void OnPopupTap(int /*x*/, int /*y*/, ControlScreen& /*screen*/) {}
  virtual void OnPopupKey(const KeyPress& /*key*/, ControlScreen& /*screen*/) {}

  // The gestures by which the user does `action` on this control as it is
  // shown now; nothing when the action is not for this control or cannot be
  // done by gestures.
  virtual std::optional<Gestures> GesturesFor(const UserAction& /*action*/, ControlScreen& /*screen*/) {
    return std::nullopt;
  }

 protected:
  // Text in the control's colour: grey when it is disabled.
  Color TextColor() const { return Enabled() ? palette::kText : palette::kGreyText; }
};

// `window` as the control class T when it is a control of T's kind; none otherwise.
template <typename T>
T* ControlOf(Window* window) {
  Control* control = window ? window->AsControl() : nullptr;
  return control && control->Kind() == T::kKind ? static_cast<T*>(control) : nullptr;
}

// The centre of `rect`, where a gesture taps it.
TapGesture TapAt(const platform::Rect& rect);

}  // namespace host::ui
