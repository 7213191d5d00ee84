// The search run over devices made from fixtures, through the real stores.

#include "search/run/search_run.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/detect_phone.h"
#include "core/options.h"
#include "search/run/result_tables.h"
#include "search/run/row_texts.h"
#include "core/type_list.h"
#include "tests/support/test_device.h"

namespace {

using nlohmann::json;
using testing_support::TestDevice;

using Row = std::pair<std::string, std::string>;

// Keeps what the run hands to the list, and checks the order of its calls.
class CollectingSink : public RowSink {
 public:
  void ClearRows() override { rows.clear(); }
  void SetRowCountHint(int count) override { hint = count; }
  void AddResultRow(int position, const char16_t* subject, const char16_t* attribute) override {
    EXPECT_EQ(position, static_cast<int>(rows.size())) << "rows come in increasing position";
    rows.emplace_back(Utf16ToUtf8(subject), Utf16ToUtf8(attribute));
  }

  std::vector<Row> rows;
  int hint = -1;
};

std::vector<Row> RunRows(ItemKind kind, const std::u16string& text, int32_t caseSensitive = 0, int* hint = nullptr) {
  FixedText<30> query;
  query.Assign(text);
  matchCase = caseSensitive;
  CollectingSink sink;
  RunSearch(kind, query.Data(), sink);
  if (hint) *hint = sink.hint;
  return sink.rows;
}

json EveryKindDevice() {
  return {
      {"timeZone", "UTC"},
      {"lines", json::array({{{"name", "Cellular Line"}}})},
      {"files",
       {{{"path", "\\My Documents\\Budget.doc"}, {"text", "any text"}, {"modified", "2008-01-05T07:09:00"}},
        {{"path", "\\My Documents\\Shopping.pwi"}, {"text", "milk"}, {"modified", "2008-03-02T18:00:00"}},
        {{"path", "\\Windows\\pocket.htm"}, {"text", "<b>Contacts</b>"}, {"modified", "2007-12-31T09:05:00"}}}},
      {"contacts",
       {{{"FirstName", "Ann"}, {"LastName", "Lee"}, {"CompanyName", "Acme Ltd"},
         {"BusinessTelephoneNumber", "555-1234"}, {"Email1Address", "ann@example.com"}}}},
      {"appointments",
       {{{"Subject", "Budget review"}, {"Location", "Room 1"}, {"Categories", "Work"},
         {"Start", "2008-03-05T23:00:00"}, {"End", "2008-03-06T00:30:00"}}}},
      {"tasks", {{{"Subject", "Pay rent"}, {"StartDate", "2008-03-03"}, {"DueDate", "2008-04-15"}}}},
      {"stores",
       json::array(
           {{{"name", "ActiveSync"},
             {"folders",
              {{"Inbox",
                {{{"subject", "Budget"}, {"sender", "ann@example.com"}, {"senderName", "Ann Lee"},
                  {"delivered", "2008-03-05T23:59:00Z"},
                  {"mime", "From: ann@example.com\r\nTo: Bob <bob@example.com>\r\nSubject: Budget\r\n\r\nThe figures.\r\n"},
                  {"body", "The figures."},
                  {"recipients", {{{"name", "Bob"}, {"address", "bob@example.com"}}}}}}}}}},
            {{"name", "SMS"},
             {"folders",
              {{"Inbox",
                {{{"subject", "See you at 5"}, {"senderName", "Ann Lee"}, {"sender", "+1 (555) 123-4567"},
                  {"delivered", "2008-03-05T10:00:00Z"}}}}}}}})},
      {"calls",
       {{{"start", "2008-05-03T23:59:50Z"}, {"end", "2008-05-04T00:00:10Z"}, {"direction", "incoming"},
         {"number", "(555) 123-4567"}, {"name", "Ann Lee"}, {"nameType", "w"}}}},
  };
}

class SearchRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << device_.Error();
    EmptyResultTables();
    searchOptions = {};
    ResetOptions();
    HasPhone = DecideHasPhone();
  }

  TestDevice device_{EveryKindDevice()};
};

TEST_F(SearchRun, RowsOfEveryKind) {
  struct Case {
    ItemKind kind;
    std::u16string query;
    std::vector<Row> rows;
  };
  const std::vector<Case> cases = {
      {ItemKind::FileName, u"budget", {{"Budget.doc", "Word  1\\5\\2008 7:09  8 byte  \\My Documents\\Budget.doc"}}},
      {ItemKind::Help, u"Contacts", {{"pocket.htm", "\\Windows\\pocket.htm  12\\31\\2007 9:05"}}},
      {ItemKind::Note, u"shop", {{"Shopping.pwi", "Note  3\\2\\2008 18:00"}}},
      {ItemKind::Tasks, u"rent", {{"Pay rent", "Task  StartDate:3/3/2008  DueDate:4/15/2008"}}},
      {ItemKind::Appointment, u"budget", {{"Budget review", "Room 1  3/5/2008 23:00  to  3/6/2008  0:30  Work"}}},
      {ItemKind::Contact, u"lee", {{"Ann Lee", "Acme Ltd  555-1234  ann@example.com"}}},
      {ItemKind::Email, u"budget", {{"Budget", "from ann@example.com"}}},
      {ItemKind::AllItems,
       u"budget",
       {{"Budget.doc", "\\My Documents\\Budget.doc"},
        {"Budget review", "Room 1  3/5/2008 23:00  to  3/6/2008  0:30  Work"},
        {"Budget", "from ann@example.com"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(RunRows(c.kind, c.query), c.rows) << Utf16ToUtf8(c.query);
}

TEST_F(SearchRun, PhoneKindsWithAPhone) {
  if (!Edition::hasPhoneKinds) GTEST_SKIP() << "this edition has no phone kinds";
  ASSERT_TRUE(HasPhone);
  EXPECT_EQ(RunRows(ItemKind::Sms, u"ann"), (std::vector<Row>{{"Ann Lee", "+1555123-4567  3/5/2008  10:0:0"}}));
  EXPECT_EQ(RunRows(ItemKind::PhoneCall, u"ann"),
            (std::vector<Row>{{"Ann Lee", "(555) 123-4567w  5/3 23:59:50 to 5/4 0:0:10  "}}));
  // All Items: files, SMS, tasks, appointments, contacts, email, calls.
  EXPECT_EQ(RunRows(ItemKind::AllItems, u"ann"),
            (std::vector<Row>{{"Ann Lee", "+1555123-4567  3/5/2008  10:0:0"},
                              {"Ann Lee", "Acme Ltd  555-1234  ann@example.com"},
                              {"Budget", "from ann@example.com"},
                              {"Ann Lee", "(555) 123-4567w  5/3 23:59:50 to 5/4 0:0:10  "}}));
}

TEST_F(SearchRun, AllItemsLeavesTheCallersQueryAsTyped) {
  FixedText<30> query;
  query.Assign(u"budget");
  matchCase = 0;
  CollectingSink sink;
  RunSearch(ItemKind::AllItems, query.Data(), sink);
  EXPECT_EQ(query.View(), u"budget") << "every searcher folds a copy of its own";
  EXPECT_EQ(searchState.allItemsQueryCopy.View(), u"budget");
  EXPECT_EQ(sink.rows.size(), 3u);
}

TEST_F(SearchRun, SecondRunOfAKindShowsOnlyItsOwnRows) {
  ASSERT_EQ(RunRows(ItemKind::Note, u"shop").size(), 1u);
  EXPECT_TRUE(RunRows(ItemKind::Note, u"zzq").empty());
  EXPECT_EQ(RunRows(ItemKind::Note, u"ping"), (std::vector<Row>{{"Shopping.pwi", "Note  3\\2\\2008 18:00"}}))
      << "the prefix once, the time once";
}

TEST_F(SearchRun, FileThatCannotBeOpenedAnyMoreKeepsItsRowWithoutTimeAndSize) {
  fileResults.count = 0;
  FixedText<30> query;
  query.Assign(u"budget");
  matchCase = 0;
  SearchFileNames(u"\\", query.Data());
  ASSERT_EQ(fileResults.count, 1);
  std::filesystem::remove(device_.HostPath("\\My Documents\\Budget.doc"));
  auto texts = ComposeFileRow(fileResults.entries[0]);
  EXPECT_EQ(Utf16ToUtf8(texts.attributeText), "Word     byte  \\My Documents\\Budget.doc");
}

// 200 files, 80 tasks and 50 appointments on a device without a phone: the
// 300 rows are the files, the tasks and the first 20 appointments.
TEST(SearchRunAllItems, StopsAtThreeHundredRows) {
  json files = json::array(), tasks = json::array(), appointments = json::array(), contacts = json::array();
  for (int i = 0; i < 200; ++i) files.push_back({{"path", "\\f\\item" + std::to_string(i) + ".txt"}, {"text", "x"}});
  for (int i = 0; i < 80; ++i) tasks.push_back({{"Subject", "item task " + std::to_string(i)}});
  for (int i = 0; i < 50; ++i)
    appointments.push_back({{"Subject", "item appt " + std::to_string(i)}, {"Start", "2008-03-05T10:00:00"},
                            {"End", "2008-03-05T11:00:00"}});
  contacts.push_back({{"FirstName", "item"}});
  TestDevice device({{"files", files}, {"tasks", tasks}, {"appointments", appointments}, {"contacts", contacts}});
  ASSERT_TRUE(device.Ok()) << device.Error();
  EmptyResultTables();
  searchOptions = {};
  ResetOptions();
  HasPhone = DecideHasPhone();
  ASSERT_FALSE(HasPhone);
  int hint = 0;
  const auto rows = RunRows(ItemKind::AllItems, u"item", 0, &hint);
  ASSERT_EQ(rows.size(), 300u);
  EXPECT_EQ(hint, 331) << "the hint is the sum of the counts";
  EXPECT_EQ(rows[199].second, "\\f\\item99.txt") << "files in listing (byte) order";
  EXPECT_EQ(rows[200].first, "item task 0");
  EXPECT_EQ(rows[279].first, "item task 79");
  EXPECT_EQ(rows[280].first, "item appt 0");
  EXPECT_EQ(rows[299].first, "item appt 19");
  EXPECT_EQ(appointmentResults.count, 50) << "the counts stay as the searchers left them";
  EXPECT_EQ(contactResults.count, 1);
}

}  // namespace
