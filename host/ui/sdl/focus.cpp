/*
 * Picks the control of the active dialog that gets the keys. Each call rebuilds the list of
 * candidates from the dialog's children, so a control that was hidden or disabled drops out at
 * once, and the order of Children() is the order of moving. The view is only read here.
 */
#include "host/ui/sdl/focus.h"

#include <algorithm>
#include <vector>

#include "host/ui/controls/control.h"
#include "host/ui/dialog.h"

namespace host::ui::sdl {

namespace {

std::vector<Window*> FocusableControls(WindowSystem& system) {
  std::vector<Window*> controls;
  const Dialog* dialog = system.ActiveDialog();
  if (!dialog) return controls;
  for (const auto child : dialog->Children()) {
    Window* control = system.Find(child);
    if (control && TakesFocus(*control)) controls.push_back(control);
  }
  return controls;
}

}  // namespace

bool TakesFocus(const Window& control) {
  if (!control.Visible() || !control.Enabled()) return false;
  const Control* kind = control.AsControl();
  return kind && kind->TakesFocus();
}

Window* FocusedControl(WindowSystem& system, const ViewState& view) {
  const auto controls = FocusableControls(system);
  for (Window* control : controls) {
    if (control->Handle() == view.focus) return control;
  }
  return controls.empty() ? nullptr : controls.front();
}

platform::WindowHandle NextFocus(WindowSystem& system, const ViewState& view, bool forward) {
  const auto controls = FocusableControls(system);
  if (controls.empty()) return {};
  const Window* focused = FocusedControl(system, view);
  const auto at = std::find(controls.begin(), controls.end(), focused) - controls.begin();
  const auto count = static_cast<std::ptrdiff_t>(controls.size());
  // Going back adds count - 1 rather than -1, since % of a negative number is not positive in C++:
  // from the first of 3 controls, (0 + 2) % 3 gives 2, the last one.
  const auto next = (at + (forward ? 1 : count - 1)) % count;
  return controls[static_cast<std::size_t>(next)]->Handle();
}

}  // namespace host::ui::sdl
