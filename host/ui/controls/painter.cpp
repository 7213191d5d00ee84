/*
 * Builds frames, lines and aligned text from a backend's Fill, TextAt and Metrics.
 */
#include "host/ui/controls/painter.h"

namespace host::ui {

void Painter::Frame(const platform::Rect& rect, Color color) {
  HorizontalLine(rect.left, rect.right, rect.top, color);
  // The right and bottom edges of a rectangle lie outside it, so the last line is at bottom - 1.
  HorizontalLine(rect.left, rect.right, rect.bottom - 1, color);
  VerticalLine(rect.left, rect.top, rect.bottom, color);
  VerticalLine(rect.right - 1, rect.top, rect.bottom, color);
}

void Painter::HorizontalLine(int left, int right, int y, Color color) { Fill({left, y, right, y + 1}, color); }

void Painter::VerticalLine(int x, int top, int bottom, Color color) { Fill({x, top, x + 1, bottom}, color); }

void Painter::Text(const platform::Rect& box, std::string_view text, Color color, FontStyle style, Align align,
                   int shift) {
  if (text.empty()) return;
  const int width = Metrics().Width(text, style);
  const int height = Metrics().LineHeight(style);
  // Only left-aligned text heeds `shift`; the other alignments set x anew. Centring a width of 40
  // in a box from 10 to 110 gives x = 40.
  int x = box.left - shift;
  if (align == Align::Center) x = box.left + (box.right - box.left - width) / 2;
  if (align == Align::Right) x = box.right - width;
  const int y = box.top + (box.bottom - box.top - height) / 2;
  TextAt(x, y, box, text, color, style);
}

}  // namespace host::ui
