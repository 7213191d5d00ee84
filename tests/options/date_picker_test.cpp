// The date conditions of the appointment, email and SMS options, one table
// over the three dialogs: the check box, the "Before"/"After" list and the
// date picker are stored as they change and on Done, and the pickers open on
// the stored day when it is a day of the calendar, so that Done with the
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
  uint16_t filter;     // the condition's check box
  uint16_t direction;  // its "Before"/"After" list
  uint16_t picker;
  uint16_t otherBox;   // a box of the dialog that Done stores beside the condition
  // The direction stored after clearing the box over a stored 7, which names
  // no entry: kept (7), or the list's selection taken (none, -1).
  int32_t directionAfterClearing;
};

std::vector<DateDialog> DateDialogs() {
  std::vector<DateDialog> dialogs{
      {"appointment", ItemKind::Appointment, kTemplateAppointmentOptionsPortrait, kAppointmentDateFilter,
       kAppointmentDateDirection, kAppointmentDate, kAppointmentText, 7},
      {"email", ItemKind::Email, kTemplateEmailOptionsPortrait, kMailDateFilter, kMailDateDirection, kMailDate,
       kMailContent, 7},
  };
  if (Edition::hasPhoneKinds)
    dialogs.push_back({"sms", ItemKind::Sms, kTemplateSmsOptionsPortrait, kSmsDateFilter, kSmsDateDirection, kSmsDate,
                       kSmsContent, -1});
  return dialogs;
}

// The fields of a dialog's condition, and of its other box.
struct DateFieldsOfKind {
  int32_t* filter;
  int32_t* direction;
  SystemTime* day;
  int32_t* other;
};

template <typename Options>
DateFieldsOfKind DateFields(Options& o, ItemKind kind) {
  if (kind == ItemKind::Appointment) return {&o.apptDateFilter, &o.apptDateDirection, &o.apptDate, &o.apptText};
  if (kind == ItemKind::Email) return {&o.mailDateFilter, &o.mailDateDirection, &o.mailDate, &o.mailContent};
  if constexpr (requires { o.smsDate; }) {
    if (kind == ItemKind::Sms) return {&o.smsDateFilter, &o.smsDateDirection, &o.smsDate, &o.smsContent};
  }
  return {nullptr, nullptr, nullptr, nullptr};
}

std::string Step(const char* action, uint16_t id, const std::string& value) {
  return std::string(action) + " " + std::to_string(id) + " " + value;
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
    const auto fields = DateFields(stored, dialog.kind);
    *fields.filter = filter;
    *fields.day = day;
    WriteOptionsFile(device_, stored);
    const Session session = RunOptionsDialog(device_, dialog.kind, {"dump", "command 40020"});
    EXPECT_EQ(session.ClosedWith(dialog.dialogTemplate), kCommandDone);
    const std::string shown = Control(session.FirstDumpOf(dialog.dialogTemplate), dialog.picker).value("date", "");
    SearchOptions saved = ReadOptionsFile(device_).value_or(SearchOptions{});
    return {shown, *DateFields(saved, dialog.kind).day};
  }

  Session Run(const DateDialog& dialog, const std::vector<std::string>& steps) {
    return RunOptionsDialog(device_, dialog.kind, steps);
  }
  void Store(const SearchOptions& options) { WriteOptionsFile(device_, options); }
  SearchOptions Stored() const { return ReadOptionsFile(device_).value_or(SearchOptions{}); }

  TestDevice device_{DeviceFixture()};
};

// The box and the list are stored as they change, before Done: the program
// is closed behind the open dialog. The box enables the list and the picker.
TEST_F(DatePickers, TheConditionAndTheDirectionAreStoredAtOnce) {
  for (const auto& dialog : DateDialogs()) {
    SCOPED_TRACE(dialog.name);
    Store(DefaultOptions());
    const Session ticked = Run(dialog, {Step("check", dialog.filter, "1"), "dump", Step("select", dialog.direction, "1")});
    ASSERT_TRUE(ticked.Errors().empty()) << ticked.Errors().front();
    const auto dumps = ticked.DumpsOf(dialog.dialogTemplate);
    ASSERT_GE(dumps.size(), 2u);
    EXPECT_TRUE(Enabled(dumps[1], dialog.direction));
    EXPECT_TRUE(Enabled(dumps[1], dialog.picker));
    SearchOptions stored = Stored();
    EXPECT_EQ(*DateFields(stored, dialog.kind).filter, 1);
    EXPECT_EQ(*DateFields(stored, dialog.kind).direction, 1);

    const Session cleared = Run(dialog, {Step("check", dialog.filter, "0")});
    EXPECT_FALSE(Enabled(cleared.LastDump(), dialog.direction));
    EXPECT_FALSE(Enabled(cleared.LastDump(), dialog.picker));
    stored = Stored();
    EXPECT_EQ(*DateFields(stored, dialog.kind).filter, 0);
  }
}

// Clearing the box leaves the direction alone, but for the SMS dialog, which
// takes the list's selection then. A stored direction that names no entry
// leaves the list without a selection, which shows which of the two it was.
TEST_F(DatePickers, ClearingTheConditionLeavesOrTakesTheDirection) {
  for (const auto& dialog : DateDialogs()) {
    SCOPED_TRACE(dialog.name);
    SearchOptions stored = DefaultOptions();
    *DateFields(stored, dialog.kind).filter = 1;
    *DateFields(stored, dialog.kind).direction = 7;
    Store(stored);
    Run(dialog, {Step("check", dialog.filter, "0")});
    stored = Stored();
    EXPECT_EQ(*DateFields(stored, dialog.kind).filter, 0);
    EXPECT_EQ(*DateFields(stored, dialog.kind).direction, dialog.directionAfterClearing);
  }
}

// Done stores the picked day only while the box is ticked; the direction
// taken while it was ticked stays when it is cleared.
TEST_F(DatePickers, DoneStoresTheDayOnlyWhileTheConditionIsTicked) {
  for (const auto& dialog : DateDialogs()) {
    SCOPED_TRACE(dialog.name);
    SearchOptions stored = DefaultOptions();
    *DateFields(stored, dialog.kind).day = Day(2008, 3, 5);
    Store(stored);
    Run(dialog, {Step("check", dialog.otherBox, "1"), Step("check", dialog.filter, "1"),
                 Step("select", dialog.direction, "1"), Step("date", dialog.picker, "2009-07-15"), "command 1"});
    stored = Stored();
    auto fields = DateFields(stored, dialog.kind);
    EXPECT_EQ(*fields.other, 1);
    EXPECT_EQ(*fields.filter, 1);
    EXPECT_EQ(*fields.direction, 1);
    EXPECT_EQ(DayText(*fields.day), "2009-07-15");

    Run(dialog, {Step("select", dialog.direction, "0"), Step("date", dialog.picker, "2010-01-02"),
                 Step("check", dialog.filter, "0"), "command 40020"});
    stored = Stored();
    fields = DateFields(stored, dialog.kind);
    EXPECT_EQ(*fields.filter, 0);
    EXPECT_EQ(*fields.direction, 0);
    EXPECT_EQ(DayText(*fields.day), "2009-07-15");
  }
}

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
