/*
 * Reduces a rectangle to a single tap at its midpoint, in whole pixels.
 */
#include "host/ui/controls/control.h"

namespace host::ui {

TapGesture TapAt(const platform::Rect& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

}  // namespace host::ui
