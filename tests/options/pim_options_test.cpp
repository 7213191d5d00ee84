// The contact, appointment and task options dialogs, opened through the main
// dialog's "Menu". The appointment's date condition is tested with the
// others' in date_picker_test.cpp.

#include <gtest/gtest.h>

#include "resources/resource_ids.h"
#include "tests/options/options_session.h"

namespace options_tests {
namespace {

using testing_support::TestDevice;

// Each test gets a fresh device, so stored options do not leak between tests. Inside a test,
// consecutive runs share option.dat, which is why several tests store the defaults again between
// two sessions.
class PimOptions : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device_.Ok()); }

  Session Run(ItemKind kind, const std::vector<std::string>& steps) { return RunOptionsDialog(device_, kind, steps); }
  void Store(const SearchOptions& options) { WriteOptionsFile(device_, options); }
  // Falls back to a zeroed record when option.dat is missing or short. contactPersonal is 1 by
  // default, so reading 1 shows that a session really saved the file.
  SearchOptions Stored() const { return ReadOptionsFile(device_).value_or(SearchOptions{}); }

  TestDevice device_{DeviceFixture()};
};

// ---- Contact options -------------------------------------------------------------

constexpr int kContactPortrait = kTemplateContactOptionsPortrait;

// Ties a check box to its flag in SearchOptions through a member pointer, so that ticking,
// flipping and checking the groups can be done in loops over one table.
struct ContactBox {
  uint16_t id;
  int32_t SearchOptions::*field;
};
constexpr ContactBox kContactBoxes[] = {
    {kContactPersonal, &SearchOptions::contactPersonal},   {kContactHome, &SearchOptions::contactHome},
    {kContactWork, &SearchOptions::contactWork},           {kContactEmailWeb, &SearchOptions::contactEmailWeb},
    {kContactNotes, &SearchOptions::contactNotes},         {kContactCategories, &SearchOptions::contactCategories},
};

TEST_F(PimOptions, ContactBoxesOpenFromTheDefaultsAndFromStoredOptions) {
  {
    const Session session = Run(ItemKind::Contact, {});
    const json main = session.FirstDumpOf(kTemplateMainPortrait);
    EXPECT_EQ(main["menubar"]["popup"][0]["id"], kCommandContactOption);
    const json dump = session.FirstDumpOf(kContactPortrait);
    for (const auto& box : kContactBoxes) {
      // Personal, Home and Work by default.
      const bool onByDefault = box.id == kContactPersonal || box.id == kContactHome || box.id == kContactWork;
      EXPECT_EQ(Checked(dump, box.id), onByDefault) << box.id;
    }
  }
  SearchOptions stored = DefaultOptions();
  // Flips all six flags from their defaults: Personal, Home and Work go off, the other three go
  // on. No box then shows its default state, so one that did not read the file is found out.
  for (const auto& box : kContactBoxes) stored.*box.field = stored.*box.field == 0 ? 1 : 0;
  Store(stored);
  const json dump = Run(ItemKind::Contact, {}).FirstDumpOf(kContactPortrait);
  for (const auto& box : kContactBoxes) EXPECT_EQ(Checked(dump, box.id), stored.*box.field == 1) << box.id;
}

TEST_F(PimOptions, ContactNothingIsStoredBeforeDone) {
  // The program is closed behind the open dialog, which saves the record.
  const Session session = Run(ItemKind::Contact, {"check 1045 0", "check 1022 1"});
  EXPECT_EQ(session.LastDump()["dialog"], kContactPortrait);
  EXPECT_EQ(Stored().contactPersonal, 1);
  EXPECT_EQ(Stored().contactNotes, 0);
}

TEST_F(PimOptions, ContactRefusesNoGroupAndKeepsTheZerosUntilAGroupIsTicked) {
  // These three are the groups ticked by default, so clearing them leaves none and Done is
  // refused.
  const std::vector<std::string> clearAll{"check 1045 0", "check 1046 0", "check 1020 0", "command 40020"};
  const Session refused = Run(ItemKind::Contact, clearAll);
  ASSERT_TRUE(refused.Errors().empty()) << refused.Errors().front();
  const auto boxes = refused.Events("messagebox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]["text"], "Invalid choice, please choose again.");
  EXPECT_EQ(boxes[0]["caption"], "Prompt");
  // The information icon, unlike the exclamation (48) that the SMS and call-log dialogs show with
  // the same text.
  EXPECT_EQ(boxes[0]["style"], 64);
  EXPECT_EQ(refused.LastDump()["dialog"], kContactPortrait);
  // A refused Done has already copied the boxes into the record, in contrast to the test above,
  // where boxes changed without Done leave it alone.
  for (const auto& box : kContactBoxes) EXPECT_EQ(Stored().*box.field, 0) << box.id;

  // Both closing commands must be accepted and reported as sent. The cast to int gives the two
  // list elements one type, which the loop's initializer list needs.
  for (const int done : {1, int{kCommandDone}}) {
    SCOPED_TRACE(done);
    // The refused run, and then the first round, leave their own flags in option.dat; each round
    // has to start from the defaults for clearAll to mean the same.
    Store(DefaultOptions());
    auto steps = clearAll;
    steps.push_back("check 1022 1");
    steps.push_back("command " + std::to_string(done));
    // The script meets the refusal from clearAll first, then ticks Notes and closes, so the stored
    // result is Notes at 1 and the other five at 0.
    const Session accepted = Run(ItemKind::Contact, steps);
    EXPECT_EQ(accepted.ClosedWith(kContactPortrait), done);
    for (const auto& box : kContactBoxes) EXPECT_EQ(Stored().*box.field, box.id == kContactNotes ? 1 : 0) << box.id;
  }
}

TEST_F(PimOptions, NotesAloneMakeTheNextContactSearchLookOnlyInNotes) {
  // "smith" is John's last name but appears for Ann only in the notes, so the contact found tells
  // which groups were searched.
  TestDevice device(DeviceFixture({{"contacts",
                                    {{{"FirstName", "John"}, {"LastName", "Smith"}},
                                     {{"FirstName", "Ann"}, {"LastName", "Lee"}, {"Body", "met smith"}}}}}));
  ASSERT_TRUE(device.Ok());
  EXPECT_EQ(SubjectsAfterOptions(device, ItemKind::Contact, "smith", {"command 40020"}),
            std::vector<std::string>{"John Smith"});
  // The three default groups must be cleared as well as Notes ticked; otherwise John Smith would
  // still be found by name.
  EXPECT_EQ(SubjectsAfterOptions(device, ItemKind::Contact, "smith",
                                 {"check 1045 0", "check 1046 0", "check 1020 0", "check 1022 1", "command 40020"}),
            std::vector<std::string>{"Ann Lee"});
}

// ---- Appointment options ---------------------------------------------------------

constexpr int kAppointmentPortrait = kTemplateAppointmentOptionsPortrait;

TEST_F(PimOptions, AppointmentOpensFromTheDefaultsAndFromStoredOptions) {
  // The first row has a zeroed date, standing for no stored day; the second sets all values, with
  // direction 1 as the index of "After".
  struct Case {
    const char* name;
    int32_t text, filter, direction;
    SystemTime date;
  };
  const Case cases[] = {
      {"defaults", 0, 0, 0, {}},
      {"after a stored day", 1, 1, 1, Day(2008, 3, 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SearchOptions stored = DefaultOptions();
    stored.apptText = c.text;
    stored.apptDateFilter = c.filter;
    stored.apptDateDirection = c.direction;
    stored.apptDate = c.date;
    Store(stored);
    const Session session = Run(ItemKind::Appointment, {});
    EXPECT_EQ(session.FirstDumpOf(kTemplateMainPortrait)["menubar"]["popup"][0]["id"], kCommandAppointmentOption);
    const json dump = session.FirstDumpOf(kAppointmentPortrait);
    EXPECT_EQ(Checked(dump, kAppointmentText), c.text == 1);
    EXPECT_EQ(Checked(dump, kAppointmentDateFilter), c.filter == 1);
    const json list = Control(dump, kAppointmentDateDirection);
    EXPECT_EQ(list["items"], json::array({"Before", "After"}));
    EXPECT_EQ(list["selected"], c.direction);
    EXPECT_EQ(Enabled(dump, kAppointmentDateDirection), c.filter == 1);
    EXPECT_EQ(Enabled(dump, kAppointmentDate), c.filter == 1);
    // A zero year means the case stored no day, so there is nothing to compare the picker with.
    // The second case expects "2008-03-05".
    if (c.date.year != 0) {
      EXPECT_EQ(Control(dump, kAppointmentDate)["date"], DayText(c.date));
    }
  }
}

TEST_F(PimOptions, AppointmentChoiceDecidesTheNextAppointmentSearch) {
  TestDevice device(DeviceFixture({{"appointments",
                                    {{{"Subject", "Team lunch"}, {"Start", "2008-03-01T12:00:00"}},
                                     {{"Subject", "Team dinner"}, {"Start", "2008-03-10T19:00:00"}}}}}));
  ASSERT_TRUE(device.Ok());
  // The common part of both searches: tick the date box (1018), which enables the other date
  // controls, and set the day. 5 March lies between the two appointments, on 1 and 10 March, so
  // each direction finds exactly one.
  const std::vector<std::string> onTheFifth{"check 1018 1", "date 1136 2008-03-05"};
  auto after = onTheFifth;
  after.insert(after.end(), {"select 1081 1", "command 40020"});
  auto before = onTheFifth;
  // Before has to be selected explicitly: the search run first saves After in option.dat, and this
  // session starts from that record.
  before.insert(before.end(), {"select 1081 0", "command 40020"});
  EXPECT_EQ(SubjectsAfterOptions(device, ItemKind::Appointment, "Team", after),
            std::vector<std::string>{"Team dinner"});
  EXPECT_EQ(SubjectsAfterOptions(device, ItemKind::Appointment, "Team", before),
            std::vector<std::string>{"Team lunch"});
}

// ---- Task options ----------------------------------------------------------------

constexpr int kTaskPortrait = kTemplateTaskOptionsPortrait;

TEST_F(PimOptions, TaskBoxOpensFromTheStoredFlagAndDoneStoresIt) {
  // `stored` is the flag in option.dat before the run and `expected` the flag after it. The rows
  // cover turning it on, turning it off and closing without a change, using both closing commands.
  struct Case {
    int32_t stored;
    const char* step;
    int done;
    int32_t expected;
  };
  const Case cases[] = {
      {0, "check 1040 1", 1, 1},
      {1, "check 1040 0", kCommandDone, 0},
      {1, "dump", kCommandDone, 1},  // untouched
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    SearchOptions stored = DefaultOptions();
    stored.taskText = c.stored;
    Store(stored);
    // The leading dump catches the box as it opened. Without it the dialog would not be dumped in
    // the first two cases, since it is closed again before the script ends.
    const Session session = Run(ItemKind::Tasks, {"dump", c.step, "command " + std::to_string(c.done)});
    EXPECT_EQ(session.FirstDumpOf(kTemplateMainPortrait)["menubar"]["popup"][0]["id"], kCommandTasksOption);
    const json opened = session.FirstDumpOf(kTaskPortrait);
    EXPECT_EQ(Checked(opened, kTaskText), c.stored == 1);
    EXPECT_EQ(session.ClosedWith(kTaskPortrait), c.done);
    EXPECT_EQ(Stored().taskText, c.expected);
  }
}

TEST_F(PimOptions, TaskTextMakesTheNextTaskSearchReadTheNotes) {
  // "bank" occurs in the body and not in the subject, so the task can be found only when the notes
  // are read.
  TestDevice device(DeviceFixture({{"tasks", {{{"Subject", "Pay rent"}, {"Body", "ask the bank"}}}}}));
  ASSERT_TRUE(device.Ok());
  // The task flag is off by default, so the search comes back empty. Ticking 1040 below finds the
  // task, which is still listed by its subject, "Pay rent".
  EXPECT_TRUE(SubjectsAfterOptions(device, ItemKind::Tasks, "bank", {"command 40020"}).empty());
  EXPECT_EQ(SubjectsAfterOptions(device, ItemKind::Tasks, "bank", {"check 1040 1", "command 40020"}),
            std::vector<std::string>{"Pay rent"});
}

}  // namespace
}  // namespace options_tests
