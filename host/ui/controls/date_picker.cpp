/*
 * Keeps one date and time of day in `time_` and moves it by messages, keys and a month view. The
 * dialog reads and writes `time_` through HandleMessage, and that path sends no notification. A
 * user's change passes IsCalendarDay in UserSetDate, which updates `time_` and then tells the
 * parent. Keys on the closed field step the date at once, while the open month view moves only the
 * PopupView's day until a tap on a day, Enter or Space commits it through SetDate.
 */
#include "host/ui/controls/date_picker.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/time/civil_time.h"
#include "host/ui/controls/calendar_steps.h"
#include "host/ui/controls/drop_field.h"
#include "host/ui/controls/list_rows.h"
#include "host/ui/controls/month_view.h"
#include "host/ui/user_input.h"
#include "host/ui/window_system.h"

namespace host::ui {

// The month is checked before it indexes the table. Century years are leap only when divisible by
// 400, so 29 February passes for 2000 and fails for 1900.
bool IsCalendarDay(int year, int month, int day) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1601 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

int DayOfWeek(int year, int month, int day) {
  CivilTime civil;
  civil.year = year;
  civil.month = month;
  civil.day = day;
  const int64_t seconds = CivilToUnixSeconds(civil);
  // Division rounds toward zero, so a negative remainder takes one more day off to round down
  // before 1970.
  const int64_t days = seconds / 86400 - (seconds % 86400 < 0 ? 1 : 0);
  // The outer +7 and %7 keep the result in 0 to 6 for days before 1970: 1 December 1969 is day
  // -31, (-31 + 4) % 7 is -6, and -6 + 7 gives 1, Monday.
  return static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1 January 1970 was a Thursday
}

DatePicker::DatePicker(WindowSystem& system) : Control(system, platform::kClassDatePicker), time_(system.LocalNow()) {}

platform::LResult DatePicker::HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  switch (message) {
    case platform::kDtmGetSystemTime: {
      auto* time = platform::ParamPointer<SystemTime>(lParam);
      if (!time) return platform::kGdtError;
      *time = time_;
      return platform::kGdtValid;
    }
    case platform::kDtmSetSystemTime: {
      const auto* time = platform::ParamPointer<const SystemTime>(lParam);
      // A refused value answers 0 and leaves the old time whole, since the copy comes only after
      // every check.
      if (static_cast<platform::LResult>(wParam) != platform::kGdtValid || !time ||
          !IsCalendarDay(time->year, time->month, time->day) || time->hour > 23 || time->minute > 59 ||
          time->second > 59 || time->milliseconds > 999)
        return 0;
      time_ = *time;
      // The caller's day of the week is not checked but computed anew from the date, so the two
      // agree in `time_`.
      time_.dayOfWeek = static_cast<uint16_t>(DayOfWeek(time->year, time->month, time->day));
      return 1;
    }
    default:
      return Window::HandleMessage(message, wParam, lParam);
  }
}

bool DatePicker::UserSetDate(int year, int month, int day) {
  if (!IsCalendarDay(year, month, day)) return false;
  time_.year = static_cast<uint16_t>(year);
  time_.month = static_cast<uint16_t>(month);
  time_.day = static_cast<uint16_t>(day);
  time_.dayOfWeek = static_cast<uint16_t>(DayOfWeek(year, month, day));
  platform::DateTimeChange change;
  // The notification goes out after `time_` is set, so a dialog that asks for the time while
  // handling it gets the new day.
  change.flags = static_cast<uint32_t>(platform::kGdtValid);
  change.time = time_;
  NotifyParent(change.header, platform::kDtnDateTimeChange);
  return true;
}

void DatePicker::DumpState(Json& entry) const {
  char date[32];
  std::snprintf(date, sizeof date, "%04u-%02u-%02u", time_.year, time_.month, time_.day);
  entry["date"] = date;
}

// ---- On the screen

namespace {

// A date further away than this is set as it is, not stepped to.
constexpr int kMaxMonthSteps = 240;

// The text the field shows for its day ("3/5/2008").
std::string DateText(int year, int month, int day) {
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d/%04d", month, day, year);
  return text;
}

void ShowDay(PopupView& view, const Day& day) {
  view.year = day.year;
  view.month = day.month;
  view.day = day.day;
}

}  // namespace

void DatePicker::Paint(Painter& painter, const ControlLook& look) const {
  PaintDropField(painter, look.field, DateText(time_.year, time_.month, time_.day), Enabled(), look.focused);
}

void DatePicker::PaintPopup(Painter& painter, const PopupLook& look) const {
  PaintMonthView(painter, PlaceMonthView(look.screen, look.field), look.view, time_);
}

void DatePicker::OpenMonthView(ControlScreen& screen) {
  PopupView view;
  ShowDay(view, {time_.year, time_.month, time_.day});
  screen.OpenPopup(*this, PopupKind::MonthView, view);
}

void DatePicker::StepDate(int days, int months) {
  const Day now{time_.year, time_.month, time_.day};
  // Months win over days when both are given.
  const Day day = months != 0 ? AddMonths(now, months) : AddDays(now, days);
  // A step that ends on the same day changes nothing and sends nothing.
  if (day == now) return;
  SetDate(System(), Id(), day.year, day.month, day.day);
}

void DatePicker::OnTap(int /*x*/, int /*y*/, ControlScreen& screen) { OpenMonthView(screen); }

void DatePicker::OnKey(const KeyPress& key, ControlScreen& screen) {
  if (key.key == Key::Up) StepDate(-1, 0);
  if (key.key == Key::Down) StepDate(1, 0);
  if (key.key == Key::PageUp) StepDate(0, -1);
  if (key.key == Key::PageDown) StepDate(0, 1);
  if (key.key == Key::Return || key.key == Key::Space || key.key == Key::F4) OpenMonthView(screen);
}

void DatePicker::OnPopupTap(int x, int y, ControlScreen& screen) {
  const MonthViewPlace place = PlaceMonthView(screen.Size(), screen.Field(*this));
  // A tap outside the frame returns before KeepPopup, so it does not ask for the popup to stay.
  if (!Contains(place.frame, x, y)) return;
  // Taps inside the month view keep it open, but for the one on a day.
  screen.KeepPopup(*this, PopupKind::MonthView);
  PopupView& view = screen.Popup();
  // This is a copy because the view belongs to the popup, and the day is still needed after
  // ClosePopup.
  const Day shown{view.year, view.month, view.day};
  if (Contains(place.previous, x, y) || Contains(place.next, x, y)) {
    // The arrows turn only the month on show; the picker's own date stays until a day is tapped.
    ShowDay(view, AddMonths(shown, Contains(place.previous, x, y) ? -1 : 1));
    return;
  }
  const int first = DayOfWeek(shown.year, shown.month, 1);
  for (int day = 1; day <= DaysInMonth(shown.year, shown.month); ++day) {
    // Cells count from the Sunday of the first week. 1 March 2008 is a Saturday (6), so the 5th is
    // in cell 6 + 5 - 1 = 10.
    if (!Contains(DayCellPlace(place, first + day - 1), x, y)) continue;
    screen.ClosePopup();
    SetDate(System(), Id(), shown.year, shown.month, day);
    return;
  }
}

void DatePicker::OnPopupKey(const KeyPress& key, ControlScreen& screen) {
  PopupView& view = screen.Popup();
  Day day{view.year, view.month, view.day};
  if (key.key == Key::Left) day = AddDays(day, -1);
  if (key.key == Key::Right) day = AddDays(day, 1);
  if (key.key == Key::Up) day = AddDays(day, -7);
  if (key.key == Key::Down) day = AddDays(day, 7);
  if (key.key == Key::PageUp) day = AddMonths(day, -1);
  if (key.key == Key::PageDown) day = AddMonths(day, 1);
  // The moved day is written back before the commit keys are looked at, so the next key press
  // starts from it.
  ShowDay(view, day);
  if (key.key == Key::Return || key.key == Key::Space) {
    screen.ClosePopup();
    SetDate(System(), Id(), day.year, day.month, day.day);
  }
}

std::optional<Gestures> DatePicker::GesturesFor(const UserAction& action, ControlScreen& screen) {
  const auto* date = std::get_if<DateAction>(&action);
  if (!date || !IsCalendarDay(date->year, date->month, date->day)) return std::nullopt;
  // Counts calendar months and ignores the day: from 31 January 2008 to 15 March 2008 is 2.
  const int months = (date->year - time_.year) * 12 + (date->month - time_.month);
  if (std::abs(months) > kMaxMonthSteps) return std::nullopt;
  // The tap opens the month view on the current day, which is where the key presses below start
  // counting.
  Gestures gestures{TapAt(screen.Field(*this))};
  const Key monthKey = months < 0 ? Key::PageUp : Key::PageDown;
  for (int i = 0; i < std::abs(months); ++i) gestures.push_back(KeyPress{monthKey});
  // Each month step keeps the day, or takes the month's last when it is shorter.
  Day landedOn{time_.year, time_.month, time_.day};
  // The steps are replayed one by one because a short month on the way lowers the day for good: 31
  // January goes to 29 February and then 29 March 2008, while a single jump of two months would
  // keep the 31st. To reach 15 March, 29 - 15 = 14 presses of Left follow.
  for (int i = 0; i < std::abs(months); ++i) landedOn = AddMonths(landedOn, months < 0 ? -1 : 1);
  const int landed = landedOn.day;
  const Key dayKey = date->day < landed ? Key::Left : Key::Right;
  for (int i = 0; i < std::abs(date->day - landed); ++i) gestures.push_back(KeyPress{dayKey});
  gestures.push_back(KeyPress{Key::Return});
  return gestures;
}

}  // namespace host::ui
