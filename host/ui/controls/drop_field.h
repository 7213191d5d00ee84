#pragma once
// The field of a drop-down control (combo box, date picker): its text, and
// an arrow at its right that says a list or a month opens under it.

#include <string_view>

#include "host/ui/controls/painter.h"

namespace host::ui {

void PaintDropField(Painter& painter, const platform::Rect& field, std::string_view text, bool enabled, bool focused);

}  // namespace host::ui
