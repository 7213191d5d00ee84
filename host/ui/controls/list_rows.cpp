/*
 * Splits a list control into header, rows and scroll bar, and turns scroll positions and points
 * into rows; PlaceListView comes first, since RowPlace and RowAt work on the places it returns.
 */
#include "host/ui/controls/list_rows.h"

#include <algorithm>

namespace host::ui {

ListViewPlace PlaceListView(const platform::Rect& control, bool report, int rowCount) {
  ListViewPlace place;
  const platform::Rect inner{control.left + 1, control.top + 1, control.right - 1, control.bottom - 1};
  int top = inner.top;
  if (report) {
    place.header = {inner.left, inner.top, inner.right, std::min(inner.bottom, inner.top + kHeaderHeight)};
    top = place.header.bottom;
  }
  place.rows = {inner.left, top, inner.right, inner.bottom};
  // Only whole rows count: a control 100 high in report mode leaves 81 for rows, so 5 are shown.
  place.visibleRows = std::max(0, (place.rows.bottom - place.rows.top) / kRowHeight);
  if (rowCount > place.visibleRows) {
    place.rows.right = std::max(place.rows.left, inner.right - kScrollBarWidth);
    place.scrollBar = {place.rows.right, place.rows.top, inner.right, place.rows.bottom};
  }
  return place;
}

int ClampTop(int wanted, int rowCount, int visibleRows) {
  // With 10 rows and 4 visible the top stops at 6; taking at least 1 as visible keeps it on a row
  // when none fits.
  return std::clamp(wanted, 0, std::max(0, rowCount - std::max(visibleRows, 1)));
}

platform::Rect RowPlace(const ListViewPlace& place, int top, int row) {
  const int shown = row - top;
  if (shown < 0 || shown >= place.visibleRows) return {};
  const int y = place.rows.top + shown * kRowHeight;
  return {place.rows.left, y, place.rows.right, y + kRowHeight};
}

int RowAt(const ListViewPlace& place, int top, int rowCount, int x, int y) {
  for (int i = top; i < rowCount; ++i) {
    // A row that is not shown has an empty place, which holds no point.
    if (Contains(RowPlace(place, top, i), x, y)) return i;
  }
  return -1;
}

}  // namespace host::ui
