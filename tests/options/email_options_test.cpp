// The email options dialog, opened through the main dialog's "Menu", and the
// phone kinds' dialogs that only one edition opens. Its date condition is
// tested with the others' in date_picker_test.cpp.

#include <gtest/gtest.h>

#include "core/edition.h"
#include "resources/resource_ids.h"
#include "tests/options/options_session.h"

namespace options_tests {
namespace {

using testing_support::TestDevice;

// Dumps and closings are looked up by template id; these tests count on the portrait layout being
// the one that opens.
constexpr int kPortrait = kTemplateEmailOptionsPortrait;

// Pairs a check box with its flag through a pointer to member, so one loop can compare what a box
// shows with `stored.*box.field`.
struct PartBox {
  uint16_t id;
  int32_t SearchOptions::*field;
};
constexpr PartBox kPartBoxes[] = {
    {kMailSender, &SearchOptions::mailSender},
    {kMailRecipients, &SearchOptions::mailRecipients},
    {kMailSubject, &SearchOptions::mailSubject},
    {kMailContent, &SearchOptions::mailContent},
};

// GoogleTest builds a new fixture for each test, so option.dat carries over between the runs of
// one test but not from one test to the next.
class EmailOptions : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device_.Ok()); }

  // Starts the program anew and ends it; a second Run sees only what the first left in option.dat.
  Session Run(const std::vector<std::string>& steps) { return RunOptionsDialog(device_, ItemKind::Email, steps); }
  void Store(const SearchOptions& options) { WriteOptionsFile(device_, options); }
  // A missing or too short option.dat reads as `SearchOptions{}`, not as DefaultOptions().
  SearchOptions Stored() const { return ReadOptionsFile(device_).value_or(SearchOptions{}); }

  TestDevice device_{DeviceFixture()};
};

TEST_F(EmailOptions, OpensFromTheDefaultsAndFromStoredOptions) {
  struct Case {
    const char* name;
    int32_t sender, recipients, subject, content, filter, direction;
  };
  // The second case turns all six values of the first around, so a control that ignored the file
  // would show in one of them.
  const Case cases[] = {
      {"defaults", 1, 1, 1, 0, 0, 0},
      {"content after a day", 0, 0, 0, 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SearchOptions stored = DefaultOptions();
    stored.mailSender = c.sender;
    stored.mailRecipients = c.recipients;
    stored.mailSubject = c.subject;
    stored.mailContent = c.content;
    stored.mailDateFilter = c.filter;
    stored.mailDateDirection = c.direction;
    Store(stored);
    const Session session = Run({});
    // The menu's first entry follows the type selected in the main list, which OpenOptions sets to
    // email before the command is sent.
    EXPECT_EQ(session.FirstDumpOf(kTemplateMainPortrait)["menubar"]["popup"][0]["id"], kCommandEmailOption);
    const json dump = session.FirstDumpOf(kPortrait);
    for (const auto& box : kPartBoxes) EXPECT_EQ(Checked(dump, box.id), stored.*box.field == 1) << box.id;
    EXPECT_EQ(Checked(dump, kMailDateFilter), c.filter == 1);
    const json list = Control(dump, kMailDateDirection);
    EXPECT_EQ(list["items"], json::array({"Before", "After"}));
    // The stored direction is the list's index: 0 is "Before", 1 is "After".
    EXPECT_EQ(list["selected"], c.direction);
    EXPECT_EQ(Enabled(dump, kMailDateDirection), c.filter == 1);
    EXPECT_EQ(Enabled(dump, kMailDate), c.filter == 1);
  }
}

TEST_F(EmailOptions, RefusesNoPartAndKeepsTheZerosUntilAPartIsTicked) {
  // These three are the parts ticked by default; content is off already, so Done finds no part
  // left.
  const std::vector<std::string> clearAll{"check 1004 0", "check 1052 0", "check 1053 0", "command 40020"};
  const Session refused = Run(clearAll);
  ASSERT_TRUE(refused.Errors().empty()) << refused.Errors().front();
  const auto boxes = refused.Events("messagebox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]["text"], "Invalid choice, please choose again.");
  EXPECT_EQ(boxes[0]["caption"], "Prompt");
  EXPECT_EQ(boxes[0]["style"], 64);  // OK button, information icon
  EXPECT_EQ(refused.LastDump()["dialog"], kPortrait);
  // The refusal does not undo the cleared ticks: all four flags are in the file as 0.
  for (const auto& box : kPartBoxes) EXPECT_EQ(Stored().*box.field, 0) << box.id;

  // The refused session left only zeros in the file; the second one has to start from the same
  // ticks as the first.
  Store(DefaultOptions());
  auto steps = clearAll;
  // The first Done (40020) is refused again, then 1053 is ticked in the still open dialog and
  // command 1 closes it.
  steps.insert(steps.end(), {"check 1053 1", "command 1"});
  const Session accepted = Run(steps);
  EXPECT_EQ(accepted.ClosedWith(kPortrait), 1);
  for (const auto& box : kPartBoxes) EXPECT_EQ(Stored().*box.field, box.id == kMailSubject ? 1 : 0) << box.id;
}

TEST_F(EmailOptions, TheChoiceDecidesTheNextEmailSearch) {
  // "budget" is in the subject of one message and in the sender of the other, and their delivery
  // days lie on either side of 2008-03-05. Parts and date can so be told apart by which subject is
  // found.
  const json inbox = {
      {{"subject", "Budget"}, {"sender", "ann@example.com"}, {"delivered", "2008-03-01T10:00:00"}},
      {{"subject", "Hello"}, {"sender", "budget@example.com"}, {"delivered", "2008-03-10T10:00:00"}},
  };
  TestDevice device(DeviceFixture({{"stores", json::array({{{"name", "ActiveSync"}, {"folders", {{"Inbox", inbox}}}}})}}));
  ASSERT_TRUE(device.Ok());
  using Subjects = std::vector<std::string>;
  // Each session starts from what the one before stored.
  EXPECT_EQ(SubjectsAfterOptions(device, ItemKind::Email, "budget", {"command 40020"}), (Subjects{"Budget", "Hello"}));
  // Without sender and recipients only the subject counts, which drops "Hello".
  EXPECT_EQ(SubjectsAfterOptions(device, ItemKind::Email, "budget", {"check 1004 0", "check 1052 0", "command 40020"}),
            Subjects{"Budget"});
  // Sender is ticked again and subject still is, so both messages match the text; "After"
  // 2008-03-05 then drops "Budget" of 1 March and keeps "Hello" of 10 March.
  EXPECT_EQ(SubjectsAfterOptions(device, ItemKind::Email, "budget",
                                 {"check 1004 1", "check 1055 1", "select 1082 1", "date 1137 2008-03-05",
                                  "command 40020"}),
            Subjects{"Hello"});
}

// The SMS and call-log options exist only in the edition with phone kinds;
// the other one opens nothing on their commands.
TEST(PhoneOptionsDialogs, OpenOnlyInTheEditionWithPhoneKinds) {
  TestDevice device(DeviceFixture());
  ASSERT_TRUE(device.Ok());
  struct Case {
    uint16_t command;
    int dialogTemplate;
  };
  // The commands are sent straight to the main dialog, without selecting the type first as
  // RunOptionsDialog does.
  for (const Case c : {Case{kCommandSmsOption, kTemplateSmsOptionsPortrait},
                       Case{kCommandPhoneCallOption, kTemplateCallOptionsPortrait}}) {
    SCOPED_TRACE(c.command);
    // Command 40020 closes the options dialog where one has opened; in both editions the session
    // has to end on the main dialog.
    const Session session = RunSession(device, {"command " + std::to_string(c.command), "command 40020"});
    EXPECT_EQ(session.OpenedCount(c.dialogTemplate), Edition::hasPhoneKinds ? 1 : 0);
    EXPECT_EQ(session.LastDump()["dialog"], kTemplateMainPortrait);
  }
}

}  // namespace
}  // namespace options_tests
