/*
 * Checks the two date helpers of the searches: DateIsAfter, which compares calendar days and
 * answers 1 or 0, and FormatDateTime, which writes a date and time into a FixedText or into a
 * plain buffer with a capacity. The tests use no device or store, only SystemTime values built by
 * At.
 */
#include "search/pim/date_functions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A time left out means midnight. The day of week and the milliseconds are not set here; the test
// that needs them sets them itself.
SystemTime At(uint16_t year, uint16_t month, uint16_t day, uint16_t hour = 0, uint16_t minute = 0,
              uint16_t second = 0) {
  SystemTime time;
  time.year = year;
  time.month = month;
  time.day = day;
  time.hour = hour;
  time.minute = minute;
  time.second = second;
  return time;
}

// The rows set a higher field against lower ones that point the other way. For 1 January 2009
// against 31 December 2008 the year decides, although month and day are both smaller.
TEST(DateIsAfter, ComparesCalendarDaysOnly) {
  struct Case {
    SystemTime item;
    SystemTime chosen;
    int expected;
    const char* why;
  };
  const Case cases[] = {
      {At(2008, 3, 6, 0, 0), At(2008, 3, 5, 23, 59), 1, "next day, earlier hour"},
      {At(2008, 3, 5, 23, 59), At(2008, 3, 5, 0, 0), 0, "same day, later hour"},
      {At(2009, 1, 1), At(2008, 12, 31), 1, "next year, lower month and day"},
      {At(2008, 12, 31), At(2009, 1, 1), 0, "earlier year, higher month and day"},
      {At(2008, 4, 1), At(2008, 3, 31), 1, "next month, lower day"},
      {At(2008, 3, 31), At(2008, 4, 1), 0, "earlier month, higher day"},
      {At(2008, 3, 5), At(2008, 3, 5), 0, "the same day is not after"},
  };
  for (const auto& c : cases) EXPECT_EQ(DateIsAfter(c.item, c.chosen), c.expected) << c.why;

  SystemTime otherFields = At(2008, 3, 5);
  otherFields.dayOfWeek = 6;
  otherFields.milliseconds = 999;
  EXPECT_EQ(DateIsAfter(otherFields, At(2008, 3, 5)), 0) << "day of week and milliseconds ignored";
}

// The buffer starts with a text longer than an ordinary date, so units left over from it would
// show in the result.
std::u16string Formatted(const SystemTime& time) {
  FixedText<48> buffer;
  buffer.Assign(u"previous text, longer than the date");
  FormatDateTime(time, buffer);
  return std::u16string(buffer.View());
}

TEST(FormatDateTime, NumbersWithoutLeadingZeros) {
  EXPECT_EQ(Formatted(At(2008, 1, 3, 14, 5, 9)), u"1/3/2008  14:5:9");
  EXPECT_EQ(Formatted(At(2008, 12, 31, 23, 59, 59)), u"12/31/2008  23:59:59");
  EXPECT_EQ(Formatted(At(2008, 3, 5, 0, 0, 0)), u"3/5/2008  0:0:0");
  // The longest text is 17 + 2 + 17 = 36 units.
  EXPECT_EQ(Formatted(At(65535, 65535, 65535, 65535, 65535, 65535)), u"65535/65535/65535  65535:65535:65535")
      << "out-of-range fields still fit the working text";
}

TEST(FormatDateTime, SmallBufferIsCutAndTerminated) {
  char16_t buffer[8];
  for (auto& unit : buffer) unit = u'#';
  // The capacity of 6 includes the terminator: five units of text go in, the zero goes to index 5,
  // and index 6 must keep its mark.
  FormatDateTime(At(2008, 12, 31, 23, 59, 59), buffer, 6);
  EXPECT_EQ(std::u16string(buffer), u"12/31");
  EXPECT_EQ(buffer[6], u'#') << "nothing written past the capacity";

  // With a capacity of 0 there is no room even for a terminator, so nothing may be written.
  char16_t untouched = u'#';
  FormatDateTime(At(2008, 1, 1), &untouched, 0);
  EXPECT_EQ(untouched, u'#');

  // The text takes 10 + 2 + 8 = 20 units, so 21 is the smallest size that keeps it whole.
  FixedText<21> exact;  // the longest four-digit-year text and its terminator
  FormatDateTime(At(2008, 12, 31, 23, 59, 59), exact);
  EXPECT_EQ(exact.View(), u"12/31/2008  23:59:59");
}

}  // namespace
