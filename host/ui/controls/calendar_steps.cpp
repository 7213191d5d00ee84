/*
 * Steps dates by days through Unix seconds and by months through a running month count, returning
 * the starting day when the result is out of range.
 */
#include "host/ui/controls/calendar_steps.h"

#include <algorithm>

#include "host/time/civil_time.h"
#include "host/ui/controls/date_picker.h"

namespace host::ui {

int DaysInMonth(int year, int month) {
  int days = 28;
  while (days < 31 && IsCalendarDay(year, month, days + 1)) ++days;
  return days;
}

Day AddDays(const Day& from, int days) {
  CivilTime civil;
  civil.year = from.year;
  civil.month = from.month;
  civil.day = from.day;
  const CivilTime moved = UnixSecondsToCivil(CivilToUnixSeconds(civil) + int64_t{days} * 86400);
  const Day to{moved.year, moved.month, moved.day};
  return IsCalendarDay(to.year, to.month, to.day) ? to : from;
}

Day AddMonths(const Day& from, int months) {
  // One month before January 2024 is index 24287, which splits into year 2023 and remainder 11,
  // December.
  const int index = from.year * 12 + (from.month - 1) + months;
  const int year = index / 12;
  const int month = index % 12 + 1;
  if (year < 1601 || year > 9999) return from;
  return {year, month, std::min(from.day, DaysInMonth(year, month))};
}

}  // namespace host::ui
