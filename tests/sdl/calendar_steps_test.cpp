// The date picker's steps through the calendar: month ends, leap years and
// the edges of the years a picker holds.

#include <gtest/gtest.h>

#include "host/ui/controls/calendar_steps.h"

namespace sdl_tests {
namespace {

using host::ui::AddDays;
using host::ui::AddMonths;
using host::ui::Day;

// A step that would leave the years 1601 to 9999 gives back the day it started from: a month back
// from 20 January 1601 stays on the 20th and is not moved to the 1st.
TEST(CalendarSteps, DaysAndMonthsAcrossTheirEnds) {
  struct Case {
    const char* why;
    Day from;
    int days;
    int months;
    Day to;
  };
  // A month step keeps the day's number unless the new month is too short: 31 January 2008 becomes
  // 29 February.
  const Case cases[] = {
      {"into a leap day", {2008, 2, 28}, 1, 0, {2008, 2, 29}},
      {"over a common February", {2007, 2, 28}, 1, 0, {2007, 3, 1}},
      {"back over a year's start", {2008, 1, 1}, -1, 0, {2007, 12, 31}},
      {"a week back over a month's start", {2008, 3, 1}, -7, 0, {2008, 2, 23}},
      {"a month on keeps the day", {2008, 1, 15}, 0, 1, {2008, 2, 15}},
      {"a month on from a longer month takes the last day", {2008, 1, 31}, 0, 1, {2008, 2, 29}},
      {"a year on from a leap day", {2008, 2, 29}, 0, 12, {2009, 2, 28}},
      {"a month back over a year's start", {2008, 1, 31}, 0, -1, {2007, 12, 31}},
      {"no step before the first year", {1601, 1, 1}, -1, 0, {1601, 1, 1}},
      {"no month before the first year", {1601, 1, 20}, 0, -1, {1601, 1, 20}},
      {"no step after the last year", {9999, 12, 31}, 1, 0, {9999, 12, 31}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // A row tests one kind of step. Any months other than 0 choose AddMonths, and days is then
    // ignored.
    const Day to = c.months != 0 ? AddMonths(c.from, c.months) : AddDays(c.from, c.days);
    EXPECT_EQ(to, c.to) << to.year << "-" << to.month << "-" << to.day;
  }
}

}  // namespace
}  // namespace sdl_tests
