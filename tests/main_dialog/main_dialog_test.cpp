// The main dialog as the user meets it: its state after creation, the Find
// text handling, the kind change with its options entry, and the options
// dialogs giving "Go" back. Each test runs the program on a small device.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/text.h"
#include "tests/main_dialog/devices.h"
#include "tests/main_dialog/kinds.h"
#include "tests/main_dialog/session.h"

namespace main_dialog_tests {
namespace {

using testing_support::TestDevice;

TEST(MainDialogCreation, TypeListGreyedOptionsAndGoDisabled) {
  // The Type list follows the phone test, which only the edition with phone
  // kinds makes.
  for (const bool phone : {true, false}) {
    SCOPED_TRACE(phone ? "with a cellular line" : "without a phone");
    TestDevice device(json{{"phone", phone}});
    const Session session = RunSession(device, {"dump"});
    ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
    const json dump = session.LastDump();
    ASSERT_EQ(dump.value("dialog", 0), 108);

    std::vector<std::string> expected;
    for (const auto& entry : TypeListOnDevice(phone)) expected.push_back(Utf16ToUtf8(entry.text));
    EXPECT_EQ(expected.size(), phone && Edition::hasPhoneKinds ? 10u : 8u);
    EXPECT_EQ(Control(dump, 1062)["items"].get<std::vector<std::string>>(), expected);
    EXPECT_EQ(Control(dump, 1062)["selected"], 0);

    EXPECT_FALSE(GoEnabled(dump));
    EXPECT_EQ(MenuTexts(dump), (std::vector<std::string>{"Options", "Default options", "-", "About", "User Manual"}));
    EXPECT_TRUE(dump["menubar"]["popup"][0]["grayed"].get<bool>());

    const json list = Control(dump, 1051);
    EXPECT_EQ(list["columns"], json({"Subject", "Attribute"}));
    EXPECT_TRUE(list["rows"].empty());
  }
}

TEST(MainDialogCreation, OptionsFileWrittenAtOnceOnlyWhereTheEditionSaysSo) {
  // An All Items search for the file's name, made before the dialog closes
  // (which saves in both editions), shows whether option.dat already exists.
  TestDevice device(DeviceWith(json::object()));
  const Session session = RunSession(device, {"type 1041 option.dat", "command 40013", "dump"});
  ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
  const auto rows = ResultRows(session.LastDump());
  if (Edition::savesOptionsAtStartup) {
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], "\\Program Files\\Vorel Find\\option.dat");
  } else {
    EXPECT_TRUE(rows.empty());
  }
  EXPECT_EQ(std::filesystem::file_size(device.HostPath("\\Program Files\\Vorel Find\\option.dat")),
            sizeof(SearchOptions));
}

TEST(MainDialogFindText, GoFollowsRealChangesOfTheText) {
  TestDevice device(EveryKindDevice());
  const Session session = RunSession(device, {
                                                 "type 1041 lee", "dump",  // a new text
                                                 "command 40013", "dump",  // searched
                                                 "type 1041 lee", "dump",  // the same text again
                                                 "append 1041 s", "dump",  // one more character
                                                 "type 1041 ", "dump",     // emptied
                                             });
  ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
  const auto dumps = session.Dumps();
  ASSERT_EQ(dumps.size(), 5u);
  EXPECT_TRUE(GoEnabled(dumps[0]));
  EXPECT_FALSE(GoEnabled(dumps[1]));
  EXPECT_FALSE(ResultRows(dumps[1]).empty());
  EXPECT_FALSE(GoEnabled(dumps[2]));
  EXPECT_TRUE(GoEnabled(dumps[3]));
  EXPECT_FALSE(GoEnabled(dumps[4]));
  // Neither a change of the text nor its emptying clears the rows.
  EXPECT_EQ(ResultRows(dumps[4]), ResultRows(dumps[1]));
}

TEST(MainDialogFindText, LongTextIsCutToThirtyWithTheCaretAtTheEnd) {
  TestDevice device;
  const std::string pasted = "abcdefghijklmnopqrstuvwxyz0123456789";  // 36 characters
  const Session session = RunSession(device, {"type 1041 " + pasted, "dump"});
  ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
  const json box = Control(session.LastDump(), 1041);
  EXPECT_EQ(box["text"], pasted.substr(0, 30));
  EXPECT_EQ(box["selection"], json({30, 30}));
  EXPECT_TRUE(GoEnabled(session.LastDump()));
}

TEST(MainDialogFindText, ThirtyCharactersAreSearchedForTheirFirstTwentyNine) {
  // The file name holds the first 29 characters of the text, not all 30.
  const std::string text = "abcdefghijklmnopqrstuvwxyz0123";
  // Built with append: GCC 12's -Wrestrict misreads the chain of + on a literal.
  std::string path = "\\";
  path.append(text, 0, 29).append("X.doc");
  TestDevice device(json{{"files", {{{"path", path}, {"text", "x"}}}}});
  const Session session = RunSession(device, {"type 1041 " + text, "command 40013", "dump"});
  ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
  const auto rows = ResultRows(session.LastDump());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], text.substr(0, 29) + "X.doc");
}

TEST(MainDialogKind, OptionsEntrySwappedWithTheKind) {
  struct Case {
    ItemKind kind;
    std::string entry;
    int command;
    bool grayed;
  };
  const std::vector<Case> cases = {
      {ItemKind::FileName, "File Option", 12, false},   {ItemKind::Sms, "SMS Option", 13, false},
      {ItemKind::Tasks, "Tasks Option", 14, false},     {ItemKind::Appointment, "Appointment Option", 15, false},
      {ItemKind::Contact, "Contact Option", 16, false}, {ItemKind::PhoneCall, "Phone Call Option", 17, false},
      {ItemKind::Email, "Email Option", 18, false},     {ItemKind::Help, "Options", 40012, true},
      {ItemKind::Note, "Options", 40012, true},         {ItemKind::AllItems, "Options", 40012, true},
  };
  // One session goes through every kind the list has, each after another,
  // so that every swap removes the entry the one before put in.
  std::vector<std::string> script;
  std::vector<const Case*> chosen;
  for (const auto& c : cases) {
    const std::string select = SelectKind(c.kind);
    if (select.empty()) continue;
    script.push_back(select);
    script.push_back("dump");
    chosen.push_back(&c);
  }
  TestDevice device(EveryKindDevice());
  const Session session = RunSession(device, script);
  ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
  const auto dumps = session.Dumps();
  ASSERT_EQ(dumps.size(), chosen.size());
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    SCOPED_TRACE(chosen[i]->entry);
    const json popup = dumps[i]["menubar"]["popup"];
    EXPECT_EQ(MenuTexts(dumps[i]),
              (std::vector<std::string>{chosen[i]->entry, "Default options", "-", "About", "User Manual"}));
    EXPECT_EQ(popup[0]["id"], chosen[i]->command);
    EXPECT_EQ(popup[0]["grayed"], chosen[i]->grayed);
  }
}

TEST(MainDialogKind, PhoneOptionsNeverOfferedWithoutAPhone) {
  TestDevice device(json{{"phone", false}});
  std::vector<std::string> script;
  for (std::size_t i = 0; i < TypeListOnDevice(false).size(); ++i) {
    script.push_back("select 1062 " + std::to_string(i));
    script.push_back("dump");
  }
  const Session session = RunSession(device, script);
  ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
  for (const auto& dump : session.Dumps()) {
    const std::string top = MenuTexts(dump).front();
    EXPECT_NE(top, "SMS Option");
    EXPECT_NE(top, "Phone Call Option");
  }
}

TEST(MainDialogKind, AnotherKindGivesGoBackOnlyWithText) {
  TestDevice device(EveryKindDevice());
  const Session session = RunSession(
      device, {
                  SelectKind(ItemKind::Contact), "dump",                                    // no text yet
                  "type 1041 lee", "command 40013", SelectKind(ItemKind::Contact), "dump",  // the same kind again
                  SelectKind(ItemKind::Tasks), "dump",                                      // another kind
              });
  ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
  const auto dumps = session.Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_FALSE(GoEnabled(dumps[0]));
  EXPECT_FALSE(GoEnabled(dumps[1]));
  EXPECT_EQ(MenuTexts(dumps[1]).front(), "Contact Option");
  EXPECT_TRUE(GoEnabled(dumps[2]));
  // The rows of the contact search stay until the next "Go".
  EXPECT_EQ(ResultRows(dumps[2]), ResultRows(dumps[1]));
}

TEST(MainDialogOptions, ClosedOptionsDialogGivesGoBackWhileTheBoxHoldsText) {
  struct Case {
    ItemKind kind;
    int command;
    int portraitTemplate;
    bool lowersInputPanel;
  };
  const std::vector<Case> cases = {
      {ItemKind::FileName, 12, 117, true},   {ItemKind::Tasks, 14, 110, true}, {ItemKind::Appointment, 15, 109, true},
      {ItemKind::Contact, 16, 107, true},    {ItemKind::Email, 18, 112, true}, {ItemKind::Sms, 13, 111, false},
      {ItemKind::PhoneCall, 17, 168, false},
  };
  for (const auto& c : cases) {
    const std::string select = SelectKind(c.kind);
    if (select.empty()) continue;
    SCOPED_TRACE(c.command);
    TestDevice device(EveryKindDevice());
    // The search leaves "Go" disabled and lowers the input panel; typing the
    // same text again raises the panel and changes nothing else.
    const Session session = RunSession(device, {select, "type 1041 lee", "command 40013", "type 1041 lee",
                                                "command " + std::to_string(c.command), "command 40020", "dump"});
    ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
    EXPECT_TRUE(GoEnabled(session.LastDump()));

    // Was the panel lowered between the typing and the dialog's opening?
    bool loweredBeforeOpening = false;
    bool opened = false;
    for (const auto& line : session.lines) {
      if (line.value("event", "") == "sip") loweredBeforeOpening = line["state"] == "down";
      if (line.value("event", "") == "dialog" && line["state"] == "open" && line["template"] == c.portraitTemplate) {
        opened = true;
        break;
      }
    }
    EXPECT_TRUE(opened);
    EXPECT_EQ(loweredBeforeOpening, c.lowersInputPanel);
  }
}

TEST(MainDialogOptions, ClosedOptionsDialogLeavesGoDisabledWithoutText) {
  TestDevice device(EveryKindDevice());
  const Session session = RunSession(device, {SelectKind(ItemKind::Contact), "command 16", "command 40020", "dump"});
  ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
  EXPECT_FALSE(GoEnabled(session.LastDump()));
}

}  // namespace
}  // namespace main_dialog_tests
