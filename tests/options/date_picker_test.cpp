// The date pickers of the appointment, email and SMS options: they open on
// the stored day when it is a day of the calendar, so that Done with the date
// condition ticked keeps the day chosen before.

#include <gtest/gtest.h>

#include <charconv>

#include "core/edition.h"
#include "resources/resource_ids.h"
#include "tests/options/options_session.h"

namespace options_tests {
namespace {

using testing_support::TestDevice;

struct DateDialog {
  const char* name;
  ItemKind kind;
  int dialogTemplate;
  uint16_t picker;
};

std::vector<DateDialog> DateDialogs() {
  std::vector<DateDialog> dialogs{
      {"appointment", ItemKind::Appointment, kTemplateAppointmentOptionsPortrait, kAppointmentDate},
      {"email", ItemKind::Email, kTemplateEmailOptionsPortrait, kMailDate},
  };
  if (Edition::hasPhoneKinds) dialogs.push_back({"sms", ItemKind::Sms, kTemplateSmsOptionsPortrait, kSmsDate});
  return dialogs;
}

// The condition flag and the day of a dialog's kind.
template <typename Options>
std::pair<int32_t*, SystemTime*> DateFields(Options& o, ItemKind kind) {
  if (kind == ItemKind::Appointment) return {&o.apptDateFilter, &o.apptDate};
  if (kind == ItemKind::Email) return {&o.mailDateFilter, &o.mailDate};
  if constexpr (requires { o.smsDate; }) {
    if (kind == ItemKind::Sms) return {&o.smsDateFilter, &o.smsDate};
  }
  return {nullptr, nullptr};
}

// Whether "YYYY-MM-DD" names a day of the calendar.
bool IsCalendarDayText(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int year = 0, month = 0, day = 0;
  std::from_chars(text.data(), text.data() + 4, year);
  std::from_chars(text.data() + 5, text.data() + 7, month);
  std::from_chars(text.data() + 8, text.data() + 10, day);
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1601 || month < 1 || month > 12 || day < 1) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

class DatePickers : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device_.Ok()); }

  // Stores `day` and the condition for the dialog, opens it and presses Done
  // untouched; the picker's first day and the stored day after Done.
  std::pair<std::string, SystemTime> OpenAndConfirm(const DateDialog& dialog, int32_t filter, SystemTime day) {
    SearchOptions stored = DefaultOptions();
    auto [storedFilter, storedDay] = DateFields(stored, dialog.kind);
    *storedFilter = filter;
    *storedDay = day;
    WriteOptionsFile(device_, stored);
    const Session session = RunOptionsDialog(device_, dialog.kind, {"dump", "command 40020"});
    EXPECT_EQ(session.ClosedWith(dialog.dialogTemplate), kCommandDone);
    const std::string shown = Control(session.FirstDumpOf(dialog.dialogTemplate), dialog.picker).value("date", "");
    SearchOptions saved = ReadOptionsFile(device_).value_or(SearchOptions{});
    return {shown, *DateFields(saved, dialog.kind).second};
  }

  TestDevice device_{DeviceFixture()};
};

TEST_F(DatePickers, ReopeningWithTheConditionOnKeepsTheChosenDay) {
  struct Case {
    const char* name;
    uint16_t hour;
    uint16_t savedHour;
  };
  // A time of day that is none (from a damaged file) must not cost the day.
  const Case cases[] = {{"afternoon", 14, 14}, {"hour 99", 99, 0}};
  for (const auto& dialog : DateDialogs()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(dialog.name) + ", " + c.name);
      SystemTime chosen = Day(2008, 3, 5);
      chosen.hour = c.hour;
      chosen.minute = 30;
      const auto [shown, saved] = OpenAndConfirm(dialog, 1, chosen);
      EXPECT_EQ(shown, "2008-03-05");
      EXPECT_EQ(DayText(saved), "2008-03-05");
      EXPECT_EQ(saved.hour, c.savedHour);
    }
  }
}

TEST_F(DatePickers, TheConditionOffKeepsTheDayAndStillShowsIt) {
  for (const auto& dialog : DateDialogs()) {
    SCOPED_TRACE(dialog.name);
    const auto [shown, saved] = OpenAndConfirm(dialog, 0, Day(2008, 3, 5));
    EXPECT_EQ(shown, "2008-03-05");
    EXPECT_EQ(DayText(saved), "2008-03-05");
  }
}

// Without a stored day (all zero, as before any was chosen) or with one that
// is no day of the calendar, the picker opens on its own day, which Done then
// stores.
TEST_F(DatePickers, WithoutAStoredDayThePickersOwnDayIsTaken) {
  struct Case {
    const char* name;
    SystemTime stored;
  };
  const Case cases[] = {{"never chosen", SystemTime{}}, {"30 February", Day(2008, 2, 30)}, {"month 13", Day(2008, 13, 1)}};
  for (const auto& dialog : DateDialogs()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(dialog.name) + ", " + c.name);
      const auto [shown, saved] = OpenAndConfirm(dialog, 1, c.stored);
      EXPECT_TRUE(IsCalendarDayText(shown)) << shown;
      EXPECT_EQ(DayText(saved), shown);
    }
  }
}

}  // namespace
}  // namespace options_tests
