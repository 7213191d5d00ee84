/*
 * Checks the conversion between OLE dates, which count days from 30 December 1899 with the time as
 * a fraction, and calendar fields. VariantTimeToSystemTime is tested for rounding, for both ends
 * of its range and for values it must refuse; CivilToOleDate and OleDateToCivil are tested by
 * converting there and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/store/pim/ole_date.h"
#include "platform/pim.h"

namespace {

// The order of the members matches the braces in the table. Days of the week count from Sunday as
// 0, so 6 is Saturday.
struct Fields {
  int year, month, day, hour, minute, second, dayOfWeek;
};

TEST(VariantTimeToSystemTime, ConvertsToTheNearestSecond) {
  struct Case {
    double date;
    Fields expected;
    const char* why;
  };
  // For a negative date the whole part picks the day and the fraction is added to it: -1.25 is day
  // -1, 29 December, at 0.25 of a day, 06:00. In the row with 86399.6 seconds the time rounds to
  // 86400, a full day, so the date has to move on as well.
  const Case cases[] = {
      {0.0, {1899, 12, 30, 0, 0, 0, 6}, "day 0 is a Saturday"},
      {2.25, {1900, 1, 1, 6, 0, 0, 1}, "a quarter of a day is 06:00"},
      {-1.25, {1899, 12, 29, 6, 0, 0, 5}, "before day 0 the fraction still counts forward"},
      {39512.0 + 23.0 / 24.0, {2008, 3, 5, 23, 0, 0, 3}, "an evening hour"},
      {39512.0 + 86399.6 / 86400.0, {2008, 3, 6, 0, 0, 0, 4}, "rounding up to the next midnight"},
      {949998.0, {4501, 1, 1, 0, 0, 0, 6}, "the day of a task date that is not set"},
      {-657434.0, {100, 1, 1, 0, 0, 0, 5}, "the first convertible day"},
      {2958465.0 + 86399.0 / 86400.0, {9999, 12, 31, 23, 59, 59, 5}, "the last convertible second"},
  };
  for (const auto& c : cases) {
    SystemTime fields;
    // Set to a value other than 0, so the check at the end shows that the conversion clears it.
    fields.milliseconds = 7;
    ASSERT_TRUE(platform::VariantTimeToSystemTime(c.date, fields)) << c.why;
    const Fields got{fields.year,   fields.month,  fields.day,      fields.hour,
                     fields.minute, fields.second, fields.dayOfWeek};
    EXPECT_EQ(got.year, c.expected.year) << c.why;
    EXPECT_EQ(got.month, c.expected.month) << c.why;
    EXPECT_EQ(got.day, c.expected.day) << c.why;
    EXPECT_EQ(got.hour, c.expected.hour) << c.why;
    EXPECT_EQ(got.minute, c.expected.minute) << c.why;
    EXPECT_EQ(got.second, c.expected.second) << c.why;
    EXPECT_EQ(got.dayOfWeek, c.expected.dayOfWeek) << c.why;
    EXPECT_EQ(fields.milliseconds, 0) << c.why;
  }
}

TEST(VariantTimeToSystemTime, DatesThatCannotBeConverted) {
  // The two whole dates lie one day outside the convertible range at either end. NaN compares
  // false with everything, so a check for "too low or too high" alone would let it through. -1e300
  // fits no integer type, so the range has to be tested before any cast.
  const double dates[] = {std::nan(""),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          2958466.0,  // 1 January 10000
                          -657435.0,  // 31 December 99
                          1e12,
                          -1e300};
  for (double date : dates) {
    SystemTime fields;
    EXPECT_FALSE(platform::VariantTimeToSystemTime(date, fields)) << date;
  }
}

TEST(OleDate, CalendarTimesSurviveTheRoundTrip) {
  // The times before 30 December 1899 have negative dates, where the sign of the fraction is easy
  // to get wrong: 29 December 1899 at 06:00 must become -1.25 and come back unchanged.
  const host::CivilTime times[] = {
      {2008, 3, 5, 23, 0, 0, 0},    {2008, 3, 6, 0, 30, 0, 0}, {1899, 12, 29, 6, 0, 0, 0},
      {1800, 2, 28, 13, 14, 15, 0}, {4501, 1, 1, 0, 0, 0, 0},  {9999, 12, 31, 23, 59, 59, 0},
  };
  for (const auto& time : times) {
    const auto back = host::OleDateToCivil(host::CivilToOleDate(time));
    ASSERT_TRUE(back.has_value()) << time.year;
    EXPECT_EQ(back->year, time.year);
    EXPECT_EQ(back->month, time.month);
    EXPECT_EQ(back->day, time.day);
    EXPECT_EQ(back->hour, time.hour);
    EXPECT_EQ(back->minute, time.minute);
    EXPECT_EQ(back->second, time.second);
  }
  // Whole days are exact in a double, so plain equality is enough.
  EXPECT_EQ(host::CivilToOleDate({4501, 1, 1, 0, 0, 0, 0}), 949998.0);
}

}  // namespace
