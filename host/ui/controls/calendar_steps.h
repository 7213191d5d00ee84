#pragma once
// The steps the date picker's keys and month view take through the calendar.

namespace host::ui {

struct Day {
  int year = 0;
  int month = 0;
  int day = 0;
  friend bool operator==(const Day&, const Day&) = default;
};

// `days` later (earlier when negative). A step out of the years a date picker
// holds (1601 to 9999) stays at `from`.
Day AddDays(const Day& from, int days);
// The same day `months` later, or the month's last day when it is shorter.
// A step out of those years stays at `from`.
Day AddMonths(const Day& from, int months);
int DaysInMonth(int year, int month);

}  // namespace host::ui
