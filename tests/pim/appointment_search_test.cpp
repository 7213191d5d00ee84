/*
 * Runs the appointment search on stores described in JSON and checks which appointments are found,
 * which texts are kept and how the start and end are worded. A test first creates a TestDevice
 * with its appointments, then sets the options and calls Found, which searches and returns the
 * positions from appointmentResults. Options and Match Case stay set between calls, so later
 * searches in a test build on earlier changes. Positions count from 1 in the order of the JSON
 * array.
 */
#include "search/pim/appointment_search.h"

#include <string>

#include "tests/pim/pim_search_support.h"
#include "tests/support/test_device.h"

namespace {

using pim_testing::PimSearchTest;
using pim_testing::Query;
using testing_support::TestDevice;
using Positions = std::vector<int32_t>;

class AppointmentSearchTest : public PimSearchTest {
 protected:
  // A new Query is made for each call, so no search starts from a query that an earlier one
  // changed. The positions keep the order of the results, which the comparisons rely on.
  Positions Found(std::u16string_view query) {
    SearchAppointments(appointmentResults, options_, matchCase_, Query(query));
    Positions positions;
    for (int32_t i = 0; i < appointmentResults.count; ++i) positions.push_back(appointmentResults.entries[i].position);
    return positions;
  }

  // The whole date is cleared before the day is set, so nothing from an earlier call in the same
  // test is left in it. The filter and direction are taken unchecked, which lets a test pass
  // values outside 0 and 1.
  void DateCondition(int32_t filter, int32_t direction, uint16_t year, uint16_t month, uint16_t day) {
    options_.apptDateFilter = filter;
    options_.apptDateDirection = direction;
    options_.apptDate = SystemTime{};
    options_.apptDate.year = year;
    options_.apptDate.month = month;
    options_.apptDate.day = day;
    options_.apptDate.hour = 12;  // the time of the chosen day plays no part
  }
};

nlohmann::json Appointments(std::initializer_list<nlohmann::json> appointments) {
  return {{"appointments", appointments}};
}

SystemTime At(uint16_t year, uint16_t month, uint16_t day, uint16_t hour, uint16_t minute) {
  SystemTime time;
  time.year = year;
  time.month = month;
  time.day = day;
  time.hour = hour;
  time.minute = minute;
  return time;
}

// Hours have no leading zero but minutes have two digits, as in 9:05 and 0:00. The first call also
// shows that the earlier text "old" is replaced and not added to.
TEST(FormatAppointmentWhen, OneBlankAfterTheStartDateTwoAfterTheEndDate) {
  FixedText<50> when;
  when.Assign(u"old");
  FormatAppointmentWhen(At(2007, 12, 5, 9, 5), At(2007, 12, 5, 10, 30), when);
  EXPECT_EQ(when, u"12/5/2007 9:05  to  12/5/2007  10:30");
  FormatAppointmentWhen(At(2008, 12, 31, 23, 59), At(2009, 1, 1, 0, 0), when);
  EXPECT_EQ(when, u"12/31/2008 23:59  to  1/1/2009  0:00");
  // The start takes 16 units, the "to" with its blanks 6 and the end 14, which makes 36.
  EXPECT_EQ(when.Length(), 36u);
  FormatAppointmentWhen(At(65535, 65535, 65535, 65535, 65535), At(65535, 65535, 65535, 65535, 65535), when);
  // Uncut, this text would take 29 + 6 + 30 = 65 units. The field of 50 keeps 49 and the
  // terminator.
  EXPECT_EQ(when.Length(), 49u) << "fields out of range are cut to the field";
}

TEST_F(AppointmentSearchTest, SubjectLocationAndCategoriesNotesOnlyWhenChosen) {
  TestDevice device(Appointments({{{"Subject", "Budget review"}},
                                  {{"Location", "Budget room"}},
                                  {{"Categories", "Budget"}},
                                  {{"Subject", "Lunch"}, {"Body", "budget talk"}}}));
  EXPECT_EQ(Found(u"budget"), (Positions{1, 2, 3}));
  options_.apptText = 1;
  EXPECT_EQ(Found(u"budget"), (Positions{1, 2, 3, 4}));
  // The notes are still switched on here. Of the four texts only "budget talk" has the lower-case
  // spelling, so the three capitalised ones drop out.
  matchCase_ = true;
  EXPECT_EQ(Found(u"budget"), Positions{4});
}

TEST_F(AppointmentSearchTest, KeptTextsAndWhen) {
  const std::string subject = std::string(34, 's') + "needle";  // the query at characters 35 to 40
  TestDevice device(Appointments({{{"Subject", subject},
                                   {"Location", "Room 1"},
                                   {"Categories", "Work"},
                                   {"Start", "2007-12-05T09:05"},
                                   {"End", "2007-12-05T10:30"}}}));
  ASSERT_EQ(Found(u"NEEDLE"), Positions{1});
  const AppointmentResult& entry = appointmentResults.entries[0];
  // The kept subject ends at 29 units, before the query begins at 35, so the match must come from
  // the full subject and not from the kept copy.
  EXPECT_EQ(entry.subject.View(), std::u16string(29, u's'));
  EXPECT_EQ(entry.location, u"Room 1");
  EXPECT_EQ(entry.categories, u"Work");
  EXPECT_EQ(entry.when, u"12/5/2007 9:05  to  12/5/2007  10:30");
  EXPECT_TRUE(entry.detail.Empty());
}

// Before includes the chosen day, After excludes it; only the start's day
// counts, and the condition only narrows what the text test found.
TEST_F(AppointmentSearchTest, DateCondition) {
  // The first appointment runs past midnight into 6 March, which tells a test of the start from a
  // test of the end. The third lies before the chosen day but lacks the word, so no condition may
  // bring it in.
  TestDevice device(Appointments({
      {{"Subject", "Budget"}, {"Start", "2008-03-05T23:00"}, {"End", "2008-03-06T01:00"}},
      {{"Subject", "Budget"}, {"Start", "2008-03-06T00:00"}, {"End", "2008-03-06T01:00"}},
      {{"Subject", "Other"}, {"Start", "2008-03-04T10:00"}, {"End", "2008-03-04T11:00"}},
  }));
  struct Case {
    int32_t filter, direction;
    Positions expected;
    const char* why;
  };
  // With filter 0 the direction is ignored. Filter 2 does not count as off, and direction 2
  // matches neither side, so both find nothing.
  const Case cases[] = {
      {0, 1, {1, 2}, "no condition"},
      {1, 0, {1}, "Before 5 March"},
      {1, 1, {2}, "After 5 March"},
      {2, 0, {}, "a filter value only an options file can hold"},
      {1, 2, {}, "a direction only an options file can hold"},
  };
  for (const auto& c : cases) {
    DateCondition(c.filter, c.direction, 2008, 3, 5);
    EXPECT_EQ(Found(u"budget"), c.expected) << c.why;
  }
}

// A start or end that cannot be read leaves `when` empty; a start that
// cannot be read never passes a date condition.
TEST_F(AppointmentSearchTest, DatesThatCannotBeConverted) {
  // 1e12 lies past the last convertible day and -700000 before the first. The second appointment
  // has a readable start but no end.
  TestDevice device(Appointments({
      {{"Subject", "x far"}, {"Start", 1e12}, {"End", "2008-03-05T10:00"}},
      {{"Subject", "x open end"}, {"Start", "2008-03-05T09:00"}},
      {{"Subject", "x early"}, {"Start", -700000.0}, {"End", -700000.0}},
  }));
  ASSERT_EQ(Found(u"x"), (Positions{1, 2, 3}));
  for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(appointmentResults.entries[i].when.Empty()) << i;
  // The open-ended appointment starts on the chosen day and passes, although its `when` is empty,
  // because the end plays no part in the condition.
  DateCondition(1, 0, 2008, 3, 5);
  EXPECT_EQ(Found(u"x"), Positions{2});
  // Taken as a plain number, 1e12 would be later than 1900, yet that appointment must stay out.
  DateCondition(1, 1, 1900, 1, 1);
  EXPECT_EQ(Found(u"x"), Positions{2});
}

}  // namespace
