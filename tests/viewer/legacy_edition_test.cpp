// finder-legacy end to end, where it differs from finder: its options file,
// its Type list without phone kinds, its phone-number separators, its
// shorter file-name fields and how it reads an email.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/dump_reading.h"
#include "tests/support/edition_program.h"
#include "tests/viewer/viewer_devices.h"

namespace viewer_tests {
namespace {

using testing_support::Control;
using testing_support::ProgramSession;
using testing_support::ScriptedProgram;
using testing_support::TestDevice;

// Drives the program with script lines on small test devices and checks the JSON dumps, the
// reported events and the files it leaves. Each test builds a device, starts a ProgramSession on
// its root and steps it; Search fills in the main dialog and starts a search, and RowCount reads
// the result list from the dump that comes back. The device is declared before the session, so it
// outlives the program that works on it.
constexpr int kMainPortrait = 108;
constexpr int kFileNamePosition = 1;
constexpr int kContactPosition = 4;
constexpr int kHelpPosition = 5;
constexpr int kNotePosition = 7;

// A result list without a "rows" entry counts as 0 rows, so a search that finds nothing needs no
// special case.
std::size_t RowCount(const json& dump) { return Control(dump, 1051).value("rows", json::array()).size(); }

// The query and the kind have to be set before command 40013 starts the search. All three lines go
// in one step, so the dump answered already shows the results.
json Search(ProgramSession& session, const std::string& query, int position) {
  return session.Step({"type 1041 " + query, "select 1062 " + std::to_string(position), "command 40013"});
}

TEST(LegacyEditionTest, TheOptionsFileHas156BytesAndIsWrittenOnlyAtClose) {
  TestDevice device(Device(json::array()));
  ASSERT_TRUE(device.Ok());
  const auto optionFile = device.HostPath("\\Program Files\\Vorel Find\\option.dat");
  ProgramSession session(ScriptedProgram(device.Root()));
  ASSERT_EQ(session.Step({"type 1041 x", "select 1062 2"}).value("dialog", 0), kMainPortrait);
  // This has to be looked at while the program still runs, because Finish below ends it and the
  // file is written then.
  EXPECT_FALSE(std::filesystem::exists(optionFile)) << "nothing is written when the dialog opens";
  EXPECT_EQ(session.Finish(), 0);
  // An assertion rather than an expectation, since file_size throws when the file is missing.
  ASSERT_TRUE(std::filesystem::exists(optionFile));
  EXPECT_EQ(std::filesystem::file_size(optionFile), 156u);
}

TEST(LegacyEditionTest, TheTypeListHasEightKindsAndNoPhoneKindEvenWithACellularLine) {
  TestDevice device(Device(json::array(), {{"lines", {{{"name", "Cellular Line"}}}}}));
  ASSERT_TRUE(device.Ok());
  ProgramSession session(ScriptedProgram(device.Root()));
  const json main = session.Step({});
  EXPECT_EQ(Control(main, 1062).value("items", json::array()),
            json({"All Items", "File Name", "Tasks", "Appointment", "Contact", "Help", "Email", "Note"}));
  for (int position = 0; position < 8; ++position) {
    SCOPED_TRACE(position);
    const json dump = session.Step({"select 1062 " + std::to_string(position)});
    const json popup = dump["menubar"].value("popup", json::array());
    // The loop reads popup[0] next, which must not be done on an empty array.
    ASSERT_FALSE(popup.empty());
    EXPECT_NE(popup[0].value("text", ""), "SMS Option");
    EXPECT_NE(popup[0].value("text", ""), "Phone Call Option");
  }
  // The SMS and call-log options commands open nothing.
  session.Step({"command 13", "command 17"});
  // The list covers the whole session, so a dialog that had opened and closed again would show up
  // here too.
  EXPECT_EQ(session.Output().OpenedDialogs(), std::vector<int>{kMainPortrait});
}

// The five separators are both parentheses, the space, the hyphen and the plus sign: "(555)
// 010-0+1" becomes 55501001. The dot is not among them, so "555.0100" keeps it and does not
// contain 5550100.
TEST(LegacyEditionTest, PhoneNumbersIgnoreOnlyFiveSeparators) {
  const struct {
    const char* stored;
    const char* query;
    bool found;
  } cases[] = {
      {"<5550100>", "5550100", true},
      {"<5550100>", "<5550100>", true},  // "<" and ">" stay in the stripped number here
      {"(555) 010-0+1", "55501001", true},
      {"555.0100", "5550100", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " / " + c.query);
    TestDevice device(
        Device(json::array(), {{"contacts", {{{"FirstName", "Ann"}, {"HomeTelephoneNumber", c.stored}}}}}));
    ASSERT_TRUE(device.Ok());
    ProgramSession session(ScriptedProgram(device.Root()));
    EXPECT_EQ(RowCount(Search(session, c.query, kContactPosition)), c.found ? 1u : 0u);
  }
}

TEST(LegacyEditionTest, FileNamesAreListedCutTo49Units) {
  // The stem has 10 + 50 = 60 characters. Cut to 49 it keeps "Long name " and 39 of the n's, so
  // the extension is gone from the list as well.
  const std::string stem = "Long name " + std::string(50, 'n');
  const struct {
    const char* kind;
    int position;
    std::string path;
  } cases[] = {
      {"File Name", kFileNamePosition, "\\My Documents\\" + stem + ".doc"},
      {"Help", kHelpPosition, "\\Windows\\" + stem + ".htm"},
      {"Note", kNotePosition, "\\My Documents\\" + stem + ".pwi"},
      {"All Items", kAllItemsPosition, "\\My Documents\\" + stem + ".txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    TestDevice device(Device(json::array(), {{"files", {{{"path", c.path}, {"text", "x"}}}}}));
    ASSERT_TRUE(device.Ok());
    ProgramSession session(ScriptedProgram(device.Root()));
    const json rows = Control(Search(session, "Long", c.position), 1051).value("rows", json::array());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].get<std::string>(), stem.substr(0, 49));
  }
}

TEST(LegacyEditionTest, EmailIsReadThroughTheRecipientTableAndThePlainTextBody) {
  // Each searched word stands in one place only: Yolanda in the recipient table, Xylophone in the
  // body, Zed and Quux in the MIME text. A hit or a miss therefore tells which source was read.
  // The assignment below replaces the recipient that Message fills in.
  json message = Message("Report", "Xylophone in the body");
  message["recipients"] = {{{"name", "Yolanda"}, {"address", "yo@example.org"}}};
  message["mime"] = "To: Zed <zed@example.org>\r\n\r\nQuux in the MIME text";
  TestDevice device(Device({Store("ActiveSync", {{"Inbox", {message}}})}));
  ASSERT_TRUE(device.Ok());
  ProgramSession session(ScriptedProgram(device.Root()));
  EXPECT_EQ(RowCount(Search(session, "Yolanda", kEmailPosition)), 1u);
  EXPECT_EQ(RowCount(Search(session, "yo@example", kEmailPosition)), 1u);
  EXPECT_EQ(RowCount(Search(session, "Zed", kEmailPosition)), 0u) << "the MIME text's recipients are not read";
  // With Message content on, the body is searched and the MIME text is not.
  session.Step({"command 18", "check 1054 1", "command 1"});
  EXPECT_EQ(RowCount(Search(session, "Xylophone", kEmailPosition)), 1u);
  EXPECT_EQ(RowCount(Search(session, "Quux", kEmailPosition)), 0u);
  // The main dialog is the first of the two. The option stays set within the session, so both
  // searches above run with it.
  EXPECT_EQ(session.Output().OpenedDialogs().size(), 2u) << "the email options opened once";
}

}  // namespace
}  // namespace viewer_tests
