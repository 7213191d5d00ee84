// Searches of every kind through the device's stores, and the opening of
// the rows they list: by tap, Enter and Up, by the kind of the search that
// listed them, All Items rows mapped back to their tables.

#include <gtest/gtest.h>

#include "core/edition.h"
#include "host/store/common/database.h"
#include "host/store/messages/entry_id.h"
#include "tests/main_dialog/devices.h"
#include "tests/main_dialog/kinds.h"
#include "tests/main_dialog/session.h"

namespace main_dialog_tests {
namespace {

using testing_support::TestDevice;

// The events the device's programs reported, in order.
std::vector<json> ProgramEvents(const Session& session) {
  std::vector<json> found;
  for (const auto& line : session.lines) {
    const std::string event = line.value("event", "");
    if (event == "launch" || event == "display" || event == "mail-display" || event == "calllog" ||
        event == "messagebox" || event == "dialog") {
      if (event == "dialog" && line.value("template", 0) == 108) continue;
      found.push_back(line);
    }
  }
  return found;
}

// The entry id, as the message display reports it, of the message with
// `subject` in the device's store.
std::string MessageEntryIdHex(const TestDevice& device, const std::string& subject) {
  auto store = host::Database::Open(device.Root() / "store.db", host::OpenMode::ReadOnly);
  if (!store) return "no store";
  auto statement = store->Prepare("SELECT id FROM msg_messages WHERE subject = ?");
  statement.Bind(1, std::string_view(subject));
  if (statement.Step() != host::Statement::StepResult::Row) return "no message";
  const auto id = host::MakeEntryId(host::EntryKind::Message, statement.ColumnInt(0));
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const uint8_t byte : id) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0F]);
  }
  return hex;
}

struct KindCase {
  ItemKind kind;
  std::string query;
  std::vector<std::string> subjects;  // the rows' first column
  json opened;                        // the event of opening row 0
};

// A search of each kind, and what opening its first row starts.
std::vector<KindCase> KindCases(const TestDevice& device) {
  return {
      {ItemKind::FileName,
       "lee",
       {"Lee budget.doc"},
       {{"event", "launch"},
        {"application", "\\windows\\fexplore.exe"},
        {"commandLine", "\\My Documents\\Lee budget.doc"},
        {"ok", true}}},
      {ItemKind::Help,
       "ask lee",
       {"pocket.htm"},
       {{"event", "launch"},
        {"application", "\\windows\\iexplore.exe"},
        {"commandLine", "\\Windows\\pocket.htm"},
        {"ok", true}}},
      {ItemKind::Note,
       "lee",
       {"Lee.pwi"},
       {{"event", "launch"},
        {"application", "\\windows\\fexplore.exe"},
        {"commandLine", "\\My Documents\\Lee.pwi"},
        {"ok", true}}},
      // The second item of each folder: its position is 2.
      {ItemKind::Tasks, "lee", {"Call Lee"}, {{"event", "display"}, {"folder", 13}, {"position", 2}}},
      {ItemKind::Appointment, "lee", {"Lunch with Lee"}, {{"event", "display"}, {"folder", 9}, {"position", 1}}},
      {ItemKind::Contact, "lee", {"Bob Lee"}, {{"event", "display"}, {"folder", 10}, {"position", 2}}},
      {ItemKind::Email,
       "lee",
       {"Lee report"},
       {{"event", "mail-display"}, {"entryId", MessageEntryIdHex(device, "Lee report")}, {"bytes", 16}}},
      {ItemKind::Sms,
       "lee",
       {"Bob Lee"},
       {{"event", "mail-display"}, {"entryId", MessageEntryIdHex(device, "See you")}, {"bytes", 16}}},
      {ItemKind::PhoneCall, "lee", {"Bob Lee"}, {{"event", "calllog"}, {"shown", true}, {"foreground", true}}},
  };
}

// Whether `event` has every field of `expected`.
bool HasFields(const json& event, const json& expected) {
  for (const auto& [key, value] : expected.items())
    if (!event.contains(key) || event[key] != value) return false;
  return true;
}

TEST(OpenRows, EachKindListsItsRowsAndOpensThemByTapEnterAndUp) {
  TestDevice device(EveryKindDevice());
  for (const auto& c : KindCases(device)) {
    const std::string select = SelectKind(c.kind);
    if (select.empty()) continue;
    // The edition without phone kinds shows a found email in its own viewer.
    if (c.kind == ItemKind::Email && Edition::hasMessageViewer) continue;
    SCOPED_TRACE(c.query + " " + select);
    const Session session = RunSession(device, {select, "type 1041 " + c.query, "command 40013", "dump", "tap 1051 0",
                                                "key 1051 RETURN", "key 1051 UP", "key 1051 DOWN"});
    ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
    std::vector<std::string> subjects;
    for (const auto& row : ResultRows(session.LastDump())) subjects.push_back(row[0]);
    EXPECT_EQ(subjects, c.subjects);
    // The tap, Enter and Up open the row; Down does not.
    const auto events = ProgramEvents(session);
    ASSERT_EQ(events.size(), 3u) << json(events).dump();
    for (const auto& event : events) EXPECT_TRUE(HasFields(event, c.opened)) << event.dump();
  }
}

TEST(OpenRows, NothingOpensWithoutAMark) {
  TestDevice device(EveryKindDevice());
  const Session session = RunSession(device, {SelectKind(ItemKind::FileName), "type 1041 lee", "command 40013",
                                              "click 1051", "key 1051 RETURN", "key 1051 UP", "dump"});
  ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
  EXPECT_EQ(ResultRows(session.LastDump()).size(), 1u);
  EXPECT_TRUE(ProgramEvents(session).empty()) << json(ProgramEvents(session)).dump();
}

TEST(OpenRows, RowsOpenByTheKindOfTheirSearchNotTheTypeListNow) {
  TestDevice device(EveryKindDevice());
  const Session session = RunSession(device, {SelectKind(ItemKind::FileName), "type 1041 lee", "command 40013",
                                              SelectKind(ItemKind::Contact), "tap 1051 0"});
  ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
  const auto events = ProgramEvents(session);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "launch");
  EXPECT_EQ(events[0]["commandLine"], "\\My Documents\\Lee budget.doc");
}

TEST(OpenRows, AllItemsRowsOpenTheEntryOfTheirTable) {
  TestDevice device(EveryKindDevice());
  const bool phone = Edition::hasPhoneKinds;
  // After the files: SMS, tasks, appointments, contacts, email, calls.
  std::vector<json> afterFiles;
  if (phone) afterFiles.push_back({{"event", "mail-display"}, {"entryId", MessageEntryIdHex(device, "See you")}});
  afterFiles.push_back({{"event", "display"}, {"folder", 13}, {"position", 2}});
  afterFiles.push_back({{"event", "display"}, {"folder", 9}, {"position", 1}});
  afterFiles.push_back({{"event", "display"}, {"folder", 10}, {"position", 2}});
  // The edition with its own viewer shows the email there; its row is left
  // untapped (it is the last one).
  if (phone) {
    afterFiles.push_back({{"event", "mail-display"}, {"entryId", MessageEntryIdHex(device, "Lee report")}});
    // Unlike a Phone Call row, the call log is not shown first.
    afterFiles.push_back({{"event", "calllog"}, {"shown", false}, {"foreground", true}});
  }
  // Two files by name and the help page by its content, in the walk's order.
  constexpr std::size_t kFiles = 3;
  std::vector<std::string> script = {"type 1041 lee", "command 40013", "dump"};
  for (std::size_t row = 0; row < kFiles + afterFiles.size(); ++row)
    script.push_back("tap 1051 " + std::to_string(row));
  const Session session = RunSession(device, script);
  ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();

  const auto rows = ResultRows(session.LastDump());
  ASSERT_EQ(rows.size(), kFiles + afterFiles.size() + (phone ? 0 : 1)) << json(rows).dump();
  const auto events = ProgramEvents(session);
  ASSERT_EQ(events.size(), kFiles + afterFiles.size()) << json(events).dump();
  for (std::size_t row = 0; row < kFiles; ++row) {
    EXPECT_EQ(events[row]["application"], "\\windows\\fexplore.exe");
    EXPECT_EQ(events[row]["commandLine"], rows[row][1]);
  }
  for (std::size_t i = 0; i < afterFiles.size(); ++i)
    EXPECT_TRUE(HasFields(events[kFiles + i], afterFiles[i])) << events[kFiles + i].dump();
}

TEST(OpenRows, AllItemsMapsThroughTheFullCountsPastTheCut) {
  // 200 files, 80 tasks and 50 appointments: the list stops at 300 rows, in
  // the middle of the appointments, on a device without a phone.
  json files = json::array(), tasks = json::array(), appointments = json::array();
  for (int i = 0; i < 200; ++i) files.push_back({{"path", "\\f\\lee " + std::to_string(i) + ".txt"}, {"text", ""}});
  for (int i = 0; i < 80; ++i) tasks.push_back({{"Subject", "lee task " + std::to_string(i)}});
  for (int i = 0; i < 50; ++i)
    appointments.push_back({{"Subject", "lee appointment " + std::to_string(i)}, {"Start", "2008-03-05T12:00:00"}});
  TestDevice device(json{{"phone", false}, {"files", files}, {"tasks", tasks}, {"appointments", appointments}});
  const Session session = RunSession(device, {"type 1041 lee", "command 40013", "dump", "tap 1051 199", "tap 1051 200",
                                              "tap 1051 279", "tap 1051 280", "tap 1051 299"});
  ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
  const auto rows = ResultRows(session.LastDump());
  ASSERT_EQ(rows.size(), 300u);
  const auto events = ProgramEvents(session);
  ASSERT_EQ(events.size(), 5u) << json(events).dump();
  EXPECT_EQ(events[0]["commandLine"], rows[199][1]);
  EXPECT_TRUE(HasFields(events[1], {{"event", "display"}, {"folder", 13}, {"position", 1}})) << events[1];
  EXPECT_TRUE(HasFields(events[2], {{"event", "display"}, {"folder", 13}, {"position", 80}})) << events[2];
  EXPECT_TRUE(HasFields(events[3], {{"event", "display"}, {"folder", 9}, {"position", 1}})) << events[3];
  EXPECT_TRUE(HasFields(events[4], {{"event", "display"}, {"folder", 9}, {"position", 20}})) << events[4];
}

TEST(OpenRows, MissingProgramShowsTheErrorAndKeepsTheList) {
  TestDevice device(json{{"programs", {{"\\windows\\iexplore.exe", {"xdg-open"}}}},
                         {"files", {{{"path", "\\My Documents\\Lee.doc"}, {"text", "x"}}}}});
  const Session session =
      RunSession(device, {SelectKind(ItemKind::FileName), "type 1041 lee", "command 40013", "tap 1051 0", "dump"});
  ASSERT_TRUE(session.Errors().empty()) << session.Errors().front();
  const auto events = ProgramEvents(session);
  ASSERT_EQ(events.size(), 2u) << json(events).dump();
  EXPECT_TRUE(HasFields(events[0], {{"event", "launch"}, {"application", "\\windows\\fexplore.exe"}, {"ok", false}}));
  EXPECT_TRUE(HasFields(events[1], {{"event", "messagebox"},
                                    {"text", "Can't open the file!\nError 2!"},
                                    {"caption", "Error"},
                                    {"style", 16},
                                    {"owner", 108}}))
      << events[1];
  EXPECT_EQ(ResultRows(session.LastDump()).size(), 1u);
}

}  // namespace
}  // namespace main_dialog_tests
