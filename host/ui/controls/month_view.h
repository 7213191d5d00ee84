#pragma once
// A date picker's month view: a title line with the month and arrows to the
// months before and after, the names of the days, and six weeks of days.

#include "host/ui/controls/control.h"
#include "host/ui/window_system.h"
#include "platform/time.h"

namespace host::ui {

struct MonthViewPlace {
  platform::Rect frame;
  platform::Rect previous;
  platform::Rect title;
  platform::Rect next;
  platform::Rect weekdays;
  platform::Rect days;  // 7 × 6 cells
};

// The month view under `field` (above when there is no room).
MonthViewPlace PlaceMonthView(ScreenSize screen, const platform::Rect& field);
// Cell `index` (0..41) of the days area.
platform::Rect DayCellPlace(const MonthViewPlace& place, int index);

// The month `view` shows, its marked day framed and `chosen` filled.
void PaintMonthView(Painter& painter, const MonthViewPlace& place, const PopupView& view, const SystemTime& chosen);

// "March".
const char* MonthName(int month);

}  // namespace host::ui
