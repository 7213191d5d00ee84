/*
 * Draws a drop-down field in layers: background and frame, then the arrow's button with its
 * dividing line, then the text in what is left beside it.
 */
#include "host/ui/controls/drop_field.h"

#include <algorithm>

namespace host::ui {

void PaintDropField(Painter& painter, const platform::Rect& field, std::string_view text, bool enabled, bool focused) {
  painter.Fill(field, enabled ? palette::kWhite : palette::kReadOnly);
  painter.Frame(field, focused ? palette::kFocus : palette::kBorder);
  // A field narrower than 16 pixels gives its whole width to the button.
  const int arrowWidth = std::min(16, field.right - field.left);
  const platform::Rect arrow{field.right - arrowWidth, field.top + 1, field.right - 1, field.bottom - 1};
  painter.Fill(arrow, palette::kFace);
  painter.VerticalLine(arrow.left, arrow.top, arrow.bottom, palette::kLightBorder);
  const Color color = enabled ? palette::kText : palette::kGreyText;
  painter.Arrow(arrow, false, color);
  painter.Text({field.left + 4, field.top + 1, arrow.left - 2, field.bottom - 1}, text, color);
}

}  // namespace host::ui
