#include "host/ui/controls/control.h"

namespace host::ui {

void Control::OnPopupKey(const KeyPress& key, ControlScreen& screen) {
  if (key.key == Key::Return || key.key == Key::Space) screen.ClosePopup();
}

TapGesture TapAt(const platform::Rect& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

}  // namespace host::ui
