/*
 * Lays out and paints the month calendar that belongs to a date field. PlaceMonthView fixes the
 * areas, DayCellPlace divides the days area into cells, and PaintMonthView draws the title,
 * weekday names and days into them. Nothing is stored here: the month shown and the marked day
 * come in through the view, the chosen date separately.
 */
#include "host/ui/controls/month_view.h"

#include <algorithm>
#include <string>

#include "host/ui/controls/date_picker.h"
#include "host/ui/controls/popup_list.h"

namespace host::ui {

MonthViewPlace PlaceMonthView(ScreenSize screen, const platform::Rect& field) {
  constexpr int kCellWidth = 24;
  constexpr int kCellHeight = 16;
  constexpr int kTitleHeight = 20;
  constexpr int kWeekdayHeight = 15;
  const int width = 7 * kCellWidth + 2;
  const int height = kTitleHeight + kWeekdayHeight + 6 * kCellHeight + 4;
  int top = field.bottom;
  // It moves above the field only if it doesn't fit below and does fit above; otherwise it stays
  // below, even when the screen cuts it.
  if (top + height > screen.height && field.top - height >= 0) top = field.top - height;
  // The inner max keeps the upper limit from falling under 0 on a screen narrower than the view,
  // as std::clamp needs ordered limits.
  const int left = std::clamp(field.left, 0, std::max(0, screen.width - width));
  MonthViewPlace place;
  place.frame = {left, top, left + width, top + height};
  place.previous = {left + 1, top + 1, left + 1 + kCellWidth, top + kTitleHeight};
  place.next = {left + width - 1 - kCellWidth, top + 1, left + width - 1, top + kTitleHeight};
  place.title = {place.previous.right, top + 1, place.next.left, top + kTitleHeight};
  place.weekdays = {left + 1, top + kTitleHeight, left + width - 1, top + kTitleHeight + kWeekdayHeight};
  // The days start one pixel below the weekday names, which leaves room for the line painted
  // between them.
  place.days = {left + 1, place.weekdays.bottom + 1, left + 1 + 7 * kCellWidth,
                place.weekdays.bottom + 1 + 6 * kCellHeight};
  return place;
}

platform::Rect DayCellPlace(const MonthViewPlace& place, int index) {
  const int width = (place.days.right - place.days.left) / 7;
  const int height = (place.days.bottom - place.days.top) / 6;
  // Cells run left to right, then down: index 9 is column 2 of the second week.
  const int x = place.days.left + (index % 7) * width;
  const int y = place.days.top + (index / 7) * height;
  return {x, y, x + width, y + height};
}

void PaintMonthView(Painter& painter, const MonthViewPlace& place, const PopupView& view, const SystemTime& chosen) {
  PaintPopupFrame(painter, place.frame);
  painter.Fill({place.frame.left + 1, place.frame.top + 1, place.frame.right - 1, place.title.bottom},
               palette::kTitleBar);
  painter.Text(place.previous, "<", palette::kTitleText, FontStyle::Bold, Align::Center);
  painter.Text(place.next, ">", palette::kTitleText, FontStyle::Bold, Align::Center);
  painter.Text(place.title, std::string(MonthName(view.month)) + " " + std::to_string(view.year), palette::kTitleText,
               FontStyle::Bold, Align::Center);
  static constexpr const char* kDays[] = {"S", "M", "T", "W", "T", "F", "S"};
  for (int d = 0; d < 7; ++d) {
    // The first week's cells lend the names their left and right edges, so each name stands above
    // its column.
    const platform::Rect cell = DayCellPlace(place, d);
    painter.Text({cell.left, place.weekdays.top, cell.right, place.weekdays.bottom}, kDays[d], palette::kGreyText,
                 FontStyle::Bold, Align::Center);
  }
  painter.HorizontalLine(place.weekdays.left + 2, place.weekdays.right - 2, place.weekdays.bottom,
                         palette::kLightBorder);
  // This is the number of blank cells before the 1st, so it must count from 0 in the order of
  // kDays. Even with 6 blanks, day 31 lands on index 36, within the 42 cells.
  const int first = DayOfWeek(view.year, view.month, 1);
  for (int day = 1; IsCalendarDay(view.year, view.month, day); ++day) {
    const platform::Rect cell = DayCellPlace(place, first + day - 1);
    // The whole date is compared, since the view may show another month than the chosen one.
    const bool isChosen = chosen.year == view.year && chosen.month == view.month && chosen.day == day;
    // The fill comes first, because the frame and the number would vanish under it.
    if (isChosen) painter.Fill(cell, palette::kSelection);
    if (day == view.day) painter.Frame(cell, palette::kFocus);
    painter.Text(cell, std::to_string(day), isChosen ? palette::kSelectionText : palette::kText, FontStyle::Normal,
                 Align::Center);
  }
}

const char* MonthName(int month) {
  static constexpr const char* kNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
  // A month out of range gives an empty text rather than null, because PaintMonthView builds a
  // std::string from it.
  return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

}  // namespace host::ui
