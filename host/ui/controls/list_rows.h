#pragma once
// Where the rows of a list view or a list box are: column headers in report
// mode, then rows of kRowHeight, and a scroll bar when not every row fits.
// Drawing and the hit tests of taps use the same places.

#include "platform/ui/window.h"

namespace host::ui {

inline constexpr int kRowHeight = 16;
inline constexpr int kHeaderHeight = 17;
inline constexpr int kScrollBarWidth = 8;

struct ListViewPlace {
  platform::Rect header;     // empty in list mode
  platform::Rect rows;       // the rows area (without the scroll bar)
  platform::Rect scrollBar;  // empty when every row fits
  int visibleRows = 0;
};

ListViewPlace PlaceListView(const platform::Rect& control, bool report, int rowCount);
// The first row shown when `wanted` is asked for: every row shown is a row.
int ClampTop(int wanted, int rowCount, int visibleRows);
// Row `row` with `top` first; empty when it is not shown.
platform::Rect RowPlace(const ListViewPlace& place, int top, int row);
// The first row among `top` onwards that holds (x, y); -1 for none.
int RowAt(const ListViewPlace& place, int top, int rowCount, int x, int y);

inline bool Contains(const platform::Rect& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace host::ui
