/*
 * Checks which tasks a search finds and how a task's start and due dates become one line of text.
 * The formatting test calls FormatTaskDates directly with dates on both sides of the no-date day.
 * The search tests load tasks into a TestDevice from JSON, run SearchTasks with the fixture's
 * options and case setting, and read taskResults. That object is used again for search after
 * search, so the expected counts also show that a search replaces the results before it.
 */
#include "search/pim/task_search.h"

#include <string>

#include "tests/pim/pim_search_support.h"
#include "tests/support/test_device.h"

namespace {

using pim_testing::PimSearchTest;
using pim_testing::Query;
using testing_support::TestDevice;

SystemTime Day(uint16_t year, uint16_t month, uint16_t day, uint16_t hour = 0) {
  SystemTime time;
  time.year = year;
  time.month = month;
  time.day = day;
  time.hour = hour;
  return time;
}

TEST(FormatTaskDates, EachDateOnlyWhenSet) {
  struct Case {
    SystemTime start, due;
    const char16_t* expected;
  };
  // 1 January 4501 stands for "no date" whatever its hour, while the days next to it, 2 January
  // 4501 and 31 December 4500, are printed like any other. The two spaces stand only between two
  // dates that are both set.
  const Case cases[] = {
      {Day(2008, 3, 3), Day(2008, 4, 15), u"StartDate:3/3/2008  DueDate:4/15/2008"},
      {Day(4501, 1, 1), Day(2008, 4, 15), u"DueDate:4/15/2008"},
      {Day(2008, 3, 3), Day(4501, 1, 1, 18), u"StartDate:3/3/2008"},
      {Day(4501, 1, 1, 23), Day(4501, 1, 1), u""},
      {Day(4501, 1, 2), Day(4500, 12, 31), u"StartDate:1/2/4501  DueDate:12/31/4500"},
      {Day(2008, 12, 31), Day(2008, 12, 31), u"StartDate:12/31/2008  DueDate:12/31/2008"},
  };
  for (const auto& c : cases) {
    // The longest expected text, with two ten-character dates, is 40 characters and so fits.
    FixedText<50> dates;
    // Old text is put in first so that the case expecting an empty result fails if the function
    // leaves its output untouched.
    dates.Assign(u"old");
    FormatTaskDates(c.start, c.due, dates);
    EXPECT_EQ(dates, c.expected);
  }
}

class TaskSearchTest : public PimSearchTest {};

TEST_F(TaskSearchTest, SubjectAndNotesWhenChosen) {
  TestDevice device(nlohmann::json{
      {"tasks",
       {{{"Subject", "Pay rent"}, {"Body", "by transfer"}, {"StartDate", "2008-03-03"}, {"DueDate", "2008-04-15"}},
        {{"Subject", "Call bank"}, {"Body", "about the rent"}}}}});
  // Only the subject is searched here: "Call bank" has the word in its body alone and stays out
  // until taskText is set.
  SearchTasks(taskResults, options_, matchCase_, Query(u"rent"));
  ASSERT_EQ(taskResults.count, 1);
  EXPECT_EQ(taskResults.entries[0].subject, u"Pay rent");
  EXPECT_EQ(taskResults.entries[0].dates, u"StartDate:3/3/2008  DueDate:4/15/2008");
  EXPECT_TRUE(taskResults.entries[0].label.Empty());

  options_.taskText = 1;
  SearchTasks(taskResults, options_, matchCase_, Query(u"rent"));
  ASSERT_EQ(taskResults.count, 2);
  // Positions count from 1, so the second task has position 2 at index 1.
  EXPECT_EQ(taskResults.entries[1].position, 2);
  EXPECT_TRUE(taskResults.entries[1].dates.Empty()) << "neither date is set";

  matchCase_ = true;
  SearchTasks(taskResults, options_, matchCase_, Query(u"RENT"));
  EXPECT_EQ(taskResults.count, 0);
}

TEST_F(TaskSearchTest, LongSubjectSearchedWholeKeptCut) {
  // "rent" starts after 55 characters, beyond the 49 that the result keeps, so a hit proves that
  // the search reads the subject before it is cut.
  const std::string subject = std::string(55, 's') + "rent!";  // 60 characters
  TestDevice device(nlohmann::json{{"tasks", {{{"Subject", subject}}}}});
  SearchTasks(taskResults, options_, matchCase_, Query(u"RENT"));
  ASSERT_EQ(taskResults.count, 1);
  EXPECT_EQ(taskResults.entries[0].subject.View(), std::u16string(49, u's'));
}

// The no-date day at any hour, and dates that cannot be converted, are not set.
TEST_F(TaskSearchTest, DatesNotSetOrUnreadable) {
  TestDevice device(nlohmann::json{{"tasks",
                                    {{{"Subject", "a"}, {"StartDate", "4501-01-01T18:30"}, {"DueDate", "2008-04-15"}},
                                     {{"Subject", "b"}, {"StartDate", 1e12}, {"DueDate", 949998.5}},
                                     {{"Subject", "c"}, {"StartDate", -1e9}, {"DueDate", "2008-04-15T23:59"}}}}});
  // With bodies left out, each one-letter query below matches just one task.
  options_.taskText = 0;
  SearchTasks(taskResults, options_, matchCase_, Query(u"a"));
  ASSERT_EQ(taskResults.count, 1);
  EXPECT_EQ(taskResults.entries[0].dates, u"DueDate:4/15/2008");
  SearchTasks(taskResults, options_, matchCase_, Query(u"b"));
  ASSERT_EQ(taskResults.count, 1);
  EXPECT_TRUE(taskResults.entries[0].dates.Empty());
  SearchTasks(taskResults, options_, matchCase_, Query(u"c"));
  ASSERT_EQ(taskResults.count, 1);
  // An unreadable start date does not take the due date with it, and 23:59 still prints as the
  // same day.
  EXPECT_EQ(taskResults.entries[0].dates, u"DueDate:4/15/2008");
}

}  // namespace
