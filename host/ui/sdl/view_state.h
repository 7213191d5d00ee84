#pragma once
// What the window shows beyond the window system's own state: the control
// with the keyboard focus, the popup that is open (the "Menu" popup, a combo
// box's drop-down list, a date picker's month view, the window's own menu),
// how far each list view is scrolled, the message box being shown, and a
// device program's screen in front.
// A screenshot of a scripted session uses an empty view.

#include <map>
#include <optional>

#include "host/ui/backend.h"
#include "host/ui/controls/control_input.h"
#include "host/ui/sdl/program_screen.h"
#include "platform/ui/window.h"

namespace host::ui::sdl {

enum class Popup { None, Menu, ComboList, MonthView, WindowMenu };

struct ViewState {
  platform::WindowHandle focus;  // none: the dialog's first control that takes input
  Popup popup = Popup::None;
  platform::WindowHandle popupOwner;  // the control whose popup is open (combo list, month view)
  PopupView popupView;                // the open popup's highlight, and the month a month view shows
  // Where the window menu opens, in device pixels.
  int menuX = 0;
  int menuY = 0;
  std::map<uintptr_t, int> listTop;  // first row shown, per list view
  std::optional<MessageBoxRequest> messageBox;
  std::optional<ProgramScreen> program;  // a device program in front of the dialogs

  int ListTop(platform::WindowHandle list) const {
    auto it = listTop.find(list.value);
    return it == listTop.end() ? 0 : it->second;
  }
  void ClosePopup() {
    popup = Popup::None;
    popupOwner = {};
    popupView.highlighted = -1;
  }
};

}  // namespace host::ui::sdl
