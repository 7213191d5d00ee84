#pragma once
// The keyboard focus of the window: one control of the active dialog. When
// the view names none (or one that cannot take input now) the focus is the
// dialog's first control that can.

#include "host/ui/sdl/view_state.h"
#include "host/ui/window_system.h"

namespace host::ui::sdl {

// True for a visible, enabled control of a kind that takes keys.
bool TakesFocus(const Window& control);
Window* FocusedControl(WindowSystem& system, const ViewState& view);
// The control after (or before) the focused one, wrapping around; none when
// no control takes the focus.
platform::WindowHandle NextFocus(WindowSystem& system, const ViewState& view, bool forward);

}  // namespace host::ui::sdl
