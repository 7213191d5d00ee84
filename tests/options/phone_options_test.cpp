// The SMS and call-log options dialogs of the edition with phone kinds,
// opened through the main dialog's "Menu". The SMS date condition is tested
// with the others' in date_picker_test.cpp.

#include <gtest/gtest.h>

#include "resources/resource_ids.h"
#include "tests/options/options_session.h"

namespace options_tests {
namespace {

using testing_support::TestDevice;

constexpr int kSmsPortrait = kTemplateSmsOptionsPortrait;
constexpr int kCallPortrait = kTemplateCallOptionsPortrait;

// GoogleTest builds a new fixture object for each test, so every test starts on its own device
// without an option.dat. Within one test the record persists from one Run to the next unless Store
// replaces it.
class PhoneOptions : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device_.Ok()); }

  Session Run(ItemKind kind, const std::vector<std::string>& steps) { return RunOptionsDialog(device_, kind, steps); }
  void Store(const SearchOptions& options) { WriteOptionsFile(device_, options); }
  // A missing or short file reads as all zeros, which is not the default record: smsSender is 1 by
  // default and 0 here. Expecting a 1 therefore also proves that the file was written.
  SearchOptions Stored() const { return ReadOptionsFile(device_).value_or(SearchOptions{}); }

  TestDevice device_{DeviceFixture()};
};

// ---- SMS options -----------------------------------------------------------------

TEST_F(PhoneOptions, SmsOpensFromTheDefaultsAndFromStoredOptions) {
  // The second row reverses all four values of the first, so a dialog that ignored the stored
  // record would fail it. `direction` is the index in the Before/After list, and `filter` decides
  // both the tick and whether the direction list and date picker are enabled.
  struct Case {
    const char* name;
    int32_t sender, content, filter, direction;
  };
  const Case cases[] = {
      {"defaults", 1, 0, 0, 0},
      {"content after a day", 0, 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SearchOptions stored = DefaultOptions();
    stored.smsSender = c.sender;
    stored.smsContent = c.content;
    stored.smsDateFilter = c.filter;
    stored.smsDateDirection = c.direction;
    Store(stored);
    // No steps are needed: the dump RunSession adds at the script's end shows the options dialog,
    // which is still open then.
    const Session session = Run(ItemKind::Sms, {});
    EXPECT_EQ(session.FirstDumpOf(kTemplateMainPortrait)["menubar"]["popup"][0]["id"], kCommandSmsOption);
    const json dump = session.FirstDumpOf(kSmsPortrait);
    EXPECT_EQ(Checked(dump, kSmsSender), c.sender == 1);
    EXPECT_EQ(Checked(dump, kSmsContent), c.content == 1);
    EXPECT_EQ(Checked(dump, kSmsDateFilter), c.filter == 1);
    const json list = Control(dump, kSmsDateDirection);
    EXPECT_EQ(list["items"], json::array({"Before", "After"}));
    EXPECT_EQ(list["selected"], c.direction);
    EXPECT_EQ(Enabled(dump, kSmsDateDirection), c.filter == 1);
    EXPECT_EQ(Enabled(dump, kSmsDate), c.filter == 1);
  }
}

TEST_F(PhoneOptions, SmsRefusesNeitherSenderNorContentWithAnExclamation) {
  // By default the sender box (1004) is ticked and the content box is not, so clearing one box
  // leaves neither. 40020 is Done.
  const Session refused = Run(ItemKind::Sms, {"check 1004 0", "command 40020"});
  ASSERT_TRUE(refused.Errors().empty()) << refused.Errors().front();
  const auto boxes = refused.Events("messagebox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]["text"], "Invalid choice, please choose again.");
  EXPECT_EQ(boxes[0]["caption"], "Prompt");
  EXPECT_EQ(boxes[0]["style"], 48);  // OK button, exclamation icon
  EXPECT_EQ(refused.LastDump()["dialog"], kSmsPortrait);
  // Refusal keeps the dialog open but does not undo the choice: the zeros are already in the
  // record, and closing the main dialog saves them. smsSender goes from its default 1 to 0.
  EXPECT_EQ(Stored().smsSender, 0);
  EXPECT_EQ(Stored().smsContent, 0);

  // The refused run left both flags at 0 in option.dat, so the defaults are put back to start the
  // second run from the same state as the first.
  Store(DefaultOptions());
  // The first Done is refused and the dialog stays open; ticking the content box (1049) then makes
  // the choice valid, and command 1 closes it. One session thus covers recovery after a refusal.
  const Session accepted = Run(ItemKind::Sms, {"check 1004 0", "command 40020", "check 1049 1", "command 1"});
  EXPECT_EQ(accepted.ClosedWith(kSmsPortrait), 1);
  EXPECT_EQ(Stored().smsSender, 0);
  EXPECT_EQ(Stored().smsContent, 1);
}

TEST_F(PhoneOptions, SmsChoiceDecidesTheNextSmsSearch) {
  // A row's subject is the sender's name.
  const json inbox = {
      {{"subject", "see you later"}, {"senderName", "Noon Cafe"}, {"sender", "+1 555 0100"},
       {"delivered", "2008-03-01T10:00:00"}},
      {{"subject", "lunch at noon"}, {"senderName", "Bob"}, {"sender", "+1 555 0199"},
       {"delivered", "2008-03-10T10:00:00"}},
  };
  // A device of its own, since the fixture's has no messages. "noon" stands in the sender's name
  // of one message and in the text of the other, so the two flags can be told apart by the rows
  // found.
  TestDevice device(DeviceFixture({{"stores", json::array({{{"name", "SMS"}, {"folders", {{"Inbox", inbox}}}}})}}));
  ASSERT_TRUE(device.Ok());
  using Subjects = std::vector<std::string>;
  // Each session starts from what the one before stored.
  EXPECT_EQ(SubjectsAfterOptions(device, ItemKind::Sms, "noon", {"command 40020"}), Subjects{"Noon Cafe"});
  // The sender box is still ticked from the stored record, so adding content finds both messages:
  // Noon Cafe by name, Bob by "lunch at noon".
  EXPECT_EQ(SubjectsAfterOptions(device, ItemKind::Sms, "noon", {"check 1049 1", "command 40020"}),
            (Subjects{"Noon Cafe", "Bob"}));
  // The date box (1050) is ticked first because the direction list and date picker are enabled
  // only while it is. Index 1 is After, so of 1 March and 10 March only Bob's message lies past 5
  // March.
  EXPECT_EQ(SubjectsAfterOptions(device, ItemKind::Sms, "noon",
                                 {"check 1050 1", "select 1070 1", "date 1086 2008-03-05", "command 40020"}),
            Subjects{"Bob"});
}

// ---- Call-log options ------------------------------------------------------------

struct CallBox {
  uint16_t id;
  int32_t SearchOptions::*field;
};
constexpr CallBox kCallBoxes[] = {
    {kCallMissed, &SearchOptions::callMissed},
    {kCallIncoming, &SearchOptions::callIncoming},
    {kCallOutgoing, &SearchOptions::callOutgoing},
};

TEST_F(PhoneOptions, CallBoxesOpenFromTheDefaultsAndFromStoredOptions) {
  // No option.dat exists yet, so the ticks seen here come from the program's own defaults and not
  // from a record the test wrote.
  const Session defaults = Run(ItemKind::PhoneCall, {});
  EXPECT_EQ(defaults.FirstDumpOf(kTemplateMainPortrait)["menubar"]["popup"][0]["id"], kCommandPhoneCallOption);
  for (const auto& box : kCallBoxes) EXPECT_TRUE(Checked(defaults.FirstDumpOf(kCallPortrait), box.id)) << box.id;

  SearchOptions stored = DefaultOptions();
  stored.callIncoming = 0;
  Store(stored);
  const json dump = Run(ItemKind::PhoneCall, {}).FirstDumpOf(kCallPortrait);
  // With one flag cleared, the other two boxes must stay ticked; this catches an id paired with
  // the wrong field.
  for (const auto& box : kCallBoxes) EXPECT_EQ(Checked(dump, box.id), box.id != kCallIncoming) << box.id;
}

TEST_F(PhoneOptions, CallRefusesNoDirectionWithAnExclamation) {
  // Refused through command 1 here and accepted through 40020 below, the reverse of the SMS test,
  // so between them both closing commands are tried on both paths.
  const std::vector<std::string> clearAll{"check 1005 0", "check 1006 0", "check 1007 0", "command 1"};
  const Session refused = Run(ItemKind::PhoneCall, clearAll);
  ASSERT_TRUE(refused.Errors().empty()) << refused.Errors().front();
  const auto boxes = refused.Events("messagebox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]["text"], "Invalid choice, please choose again.");
  EXPECT_EQ(boxes[0]["caption"], "Prompt");
  EXPECT_EQ(boxes[0]["style"], 48);
  EXPECT_EQ(refused.LastDump()["dialog"], kCallPortrait);
  // As with SMS, the refused zeros reach the record and are saved when the program closes.
  for (const auto& box : kCallBoxes) EXPECT_EQ(Stored().*box.field, 0) << box.id;

  Store(DefaultOptions());
  auto steps = clearAll;
  // Added after clearAll, whose own closing command is refused first. Ticking 1005 (missed) then
  // leaves a single direction, and Done is accepted.
  steps.insert(steps.end(), {"check 1005 1", "command 40020"});
  EXPECT_EQ(Run(ItemKind::PhoneCall, steps).ClosedWith(kCallPortrait), kCommandDone);
  for (const auto& box : kCallBoxes) EXPECT_EQ(Stored().*box.field, box.id == kCallMissed ? 1 : 0) << box.id;
}

TEST_F(PhoneOptions, MissedCallsAloneMakeTheNextCallSearchTakeOnlyMissedCalls) {
  TestDevice device(DeviceFixture({{"calls",
                                    {{{"start", "2008-05-03T10:00:00Z"}, {"direction", "incoming"},
                                      {"number", "555 0100"}, {"name", "Bob Lee"}},
                                     {{"start", "2008-05-03T11:00:00Z"}, {"direction", "missed"},
                                      {"number", "555 0199"}, {"name", "Bob Smith"}},
                                     {{"start", "2008-05-03T12:00:00Z"}, {"direction", "outgoing"},
                                      {"number", "555 0123"}, {"name", "Bob Jones"}}}}}));
  ASSERT_TRUE(device.Ok());
  using Subjects = std::vector<std::string>;
  // Run with the defaults first to show that "Bob" matches all three calls; the shorter result
  // below is then due to the boxes and not to the text.
  EXPECT_EQ(SubjectsAfterOptions(device, ItemKind::PhoneCall, "Bob", {"command 40020"}),
            (Subjects{"Bob Lee", "Bob Smith", "Bob Jones"}));
  // Clearing 1006 and 1007 leaves missed calls, and the 11:00 call from Bob Smith is the one
  // marked missed.
  EXPECT_EQ(SubjectsAfterOptions(device, ItemKind::PhoneCall, "Bob", {"check 1006 0", "check 1007 0", "command 40020"}),
            Subjects{"Bob Smith"});
}

// The square template words two boxes its own way; a dialog opened there
// keeps that wording when the screen turns.
TEST_F(PhoneOptions, CallSquareWordingIsKeptOnARotation) {
  // RunOptionsDialog does not fit here, because the screen has to turn square before the dialog
  // opens: the template is chosen at that moment.
  const Session session = RunSession(device_, [] {
    std::vector<std::string> script{"rotate square"};
    for (const auto& line : OpenOptions(ItemKind::PhoneCall)) script.push_back(line);
    // The explicit dump records the square dialog before it turns. The portrait state needs none,
    // as the session's last dump is taken after the rotation.
    script.insert(script.end(), {"dump", "rotate portrait"});
    return script;
  }());
  const json square = session.FirstDumpOf(kTemplateCallOptionsSquare);
  const json turned = session.LastDump();
  for (const json& dump : {square, turned}) {
    EXPECT_EQ(Control(dump, kCallMissed)["text"], "Missed calls");
    EXPECT_EQ(Control(dump, kCallIncoming)["text"], "Coming calls");
    EXPECT_EQ(Control(dump, kCallOutgoing)["text"], "Outing calls");
  }
  // Shows that the rotation did take place; without it the unchanged wording would prove nothing.
  EXPECT_EQ(turned["layout"], "portrait");
}

}  // namespace
}  // namespace options_tests
