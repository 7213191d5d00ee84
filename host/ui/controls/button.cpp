/*
 * Implements push buttons and check boxes in one control, told apart by the type bits of the
 * window style. Program messages read or set the check state directly, while a tap or key on the
 * screen goes to Click with the control's id. Tap is where the state flips and the click is
 * notified. Painting reads the same state, and GesturesFor works out which taps would carry out a
 * requested action.
 */
#include "host/ui/controls/button.h"

#include <algorithm>

#include "base/text.h"
#include "host/ui/controls/static_control.h"
#include "host/ui/user_input.h"

namespace host::ui {

namespace {

platform::Rect Inset(const platform::Rect& r, int by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

}  // namespace

bool Button::IsCheckBox() const {
  // The type is a number held in the masked bits, not a set of flags, so it has to be compared
  // whole.
  const uint32_t type = Style() & platform::kBsTypeMask;
  return type == platform::kBsCheckBox || type == platform::kBsAutoCheckBox;
}

platform::LResult Button::HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  switch (message) {
    case platform::kBmGetCheck:
      return checked_ ? platform::kBstChecked : platform::kBstUnchecked;
    case platform::kBmSetCheck:
      // Any value other than kBstChecked clears the mark, and a push button ignores the message.
      if (IsCheckBox()) checked_ = wParam == platform::kBstChecked;
      return 0;
    case platform::kStmSetImage:
    case platform::kStmGetImage:
      return HandleImageMessage(message, lParam, image_);
    default:
      return Window::HandleMessage(message, wParam, lParam);
  }
}

void Button::Tap() {
  // Only the automatic type flips itself; a plain check box keeps its mark until kBmSetCheck
  // arrives. The flip comes before the notification, so a handler asking for the state sees the
  // new one.
  if ((Style() & platform::kBsTypeMask) == platform::kBsAutoCheckBox) checked_ = !checked_;
  NotifyCommand(platform::kBnClicked);
}

bool Button::UserTap() {
  Tap();
  return true;
}

void Button::DumpState(Json& entry) const {
  entry["text"] = Utf16ToUtf8(Text());
  if (IsCheckBox()) entry["checked"] = checked_;
  if (image_) entry["image"] = image_.value;
}

// ---- On the screen

void Button::Paint(Painter& painter, const ControlLook& look) const {
  if (IsCheckBox())
    PaintCheckBox(painter, look);
  else
    PaintPushButton(painter, look);
}

void Button::PaintCheckBox(Painter& painter, const ControlLook& look) const {
  const platform::Rect& place = look.place;
  const int size = 13;
  // Centres the square vertically: in a place 21 high it starts (21 - 13) / 2 = 4 below the top.
  const int top = place.top + (place.bottom - place.top - size) / 2;
  const platform::Rect square{place.left, top, place.left + size, top + size};
  painter.Fill(square, Enabled() ? palette::kWhite : palette::kReadOnly);
  painter.Frame(square, Enabled() ? palette::kBorder : palette::kLightBorder);
  if (checked_) painter.CheckMark(Inset(square, 1), Enabled() ? palette::kText : palette::kGreyText);
  const platform::Rect label{square.right + 4, place.top, place.right, place.bottom};
  painter.Text(label, Utf16ToUtf8(Text()), TextColor());
  if (look.focused) {
    const int width = painter.Metrics().Width(Utf16ToUtf8(Text()), FontStyle::Normal);
    // The focus frame hugs the label's measured width but stops at the control's right edge when
    // the text is longer.
    painter.Frame({label.left - 2, place.top, std::min(place.right, label.left + width + 2), place.bottom},
                  palette::kFocus);
  }
}

void Button::PaintPushButton(Painter& painter, const ControlLook& look) const {
  const platform::Rect& place = look.place;
  painter.Fill(place, palette::kFace);
  const bool isDefault = (Style() & platform::kBsTypeMask) == platform::kBsDefPushButton;
  painter.Frame(place, isDefault || look.focused ? palette::kText : palette::kBorder);
  if (look.focused) painter.Frame(Inset(place, 1), palette::kFocus);
  painter.Text(Inset(place, 2), Utf16ToUtf8(Text()), TextColor(), FontStyle::Normal, Align::Center);
}

void Button::OnTap(int /*x*/, int /*y*/, ControlScreen& /*screen*/) { Click(System(), Id()); }

void Button::OnKey(const KeyPress& key, ControlScreen& /*screen*/) {
  if (key.key == Key::Return || key.key == Key::Space) Click(System(), Id());
}

std::optional<Gestures> Button::GesturesFor(const UserAction& action, ControlScreen& screen) {
  const TapGesture tap = TapAt(screen.Place(*this));
  if (std::holds_alternative<ClickAction>(action)) return Gestures{tap};
  if (const auto* check = std::get_if<CheckAction>(&action)) {
    if (!IsCheckBox()) return std::nullopt;
    // An empty Gestures means the box is already as asked and needs no tap, as a tap would flip an
    // automatic box away from it. Nothing at all means that the button cannot perform the action.
    return checked_ != check->checked ? Gestures{tap} : Gestures{};
  }
  return std::nullopt;
}

}  // namespace host::ui
