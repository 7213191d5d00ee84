// The search run over devices made from fixtures, through the real stores,
// for what every edition has.

#include "search/run/search_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "search/run/item_kinds.h"
#include "search/run/type_list.h"
#include "tests/core/search_run_support.h"

namespace {

using nlohmann::json;
using search_run_testing::CollectingSink;
using search_run_testing::Row;
using search_run_testing::RunRows;
using search_run_testing::SearchRun;
using testing_support::TestDevice;

// Only the row texts are compared, as pairs of title and details, so spacing counts. An
// appointment's hour is padded to two places ("3/6/2008  0:30" beside "3/5/2008 23:00"), while a
// file's is not ("1\5\2008 7:09"). All Items shows a file by its path alone, where the file kind
// also gives label, time and size.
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
  // All the cases share one set of tables, so a run must not show rows that an earlier case left
  // behind. All Items comes last, when the other kinds have already filled theirs.
  for (const auto& c : cases) EXPECT_EQ(RunRows(*tables_, c.kind, c.query), c.rows) << Utf16ToUtf8(c.query);
}

// Calls RunSearch itself instead of RunRows, because both the caller's query buffer and the search
// state have to be looked at after the run.
TEST_F(SearchRun, AllItemsLeavesTheCallersQueryAsTyped) {
  FixedText<30> query;
  query.Assign(u"budget");
  CollectingSink sink;
  SearchOptions options{};
  ResetOptions(options);
  SearchState search;
  RunSearch({options, /*matchCase=*/false, DecideHasPhone(), search, *tables_}, ItemKind::AllItems, query.Data(), sink);
  EXPECT_EQ(query.View(), u"budget") << "every searcher folds a copy of its own";
  EXPECT_EQ(search.allItemsQueryCopy.View(), u"budget");
  // The file, the appointment and the message, as in the All Items case above.
  EXPECT_EQ(sink.rows.size(), 3u);
}

// The three runs use the same tables. The second matches nothing and must not bring back the first
// one's row; the third finds "ping" inside "Shopping" and composes the same row again, which would
// show a doubled prefix or time if text were appended to what the first run left.
TEST_F(SearchRun, SecondRunOfAKindShowsOnlyItsOwnRows) {
  ASSERT_EQ(RunRows(*tables_, ItemKind::Note, u"shop").size(), 1u);
  EXPECT_TRUE(RunRows(*tables_, ItemKind::Note, u"zzq").empty());
  EXPECT_EQ(RunRows(*tables_, ItemKind::Note, u"ping"), (std::vector<Row>{{"Shopping.pwi", "Note  3\\2\\2008 18:00"}}))
      << "the prefix once, the time once";
}

// Every searcher, All Items' parts too, writes to the tables of its run and
// to no others: a second record stays empty.
TEST_F(SearchRun, EveryKindFillsTheTablesOfItsRunOnly) {
  // All Items first: its parts but the files' share the kinds' own tables.
  const std::pair<ItemKind, std::u16string> finds[] = {
      {ItemKind::AllItems, u"budget"}, {ItemKind::FileName, u"budget"},    {ItemKind::Sms, u"ann"},
      {ItemKind::Tasks, u"rent"},      {ItemKind::Appointment, u"budget"}, {ItemKind::Contact, u"ann"},
      {ItemKind::Help, u"pocket"},     {ItemKind::Email, u"budget"},       {ItemKind::Note, u"shop"},
      {ItemKind::PhoneCall, u"ann"}};
  // This record is never handed to a run, so a row found in it later could only come from a
  // searcher that writes outside the tables it was given.
  const auto other = std::make_unique<ResultTables>();
  // The checks come after all ten runs, so they also fail if one run empties a table that belongs
  // to another kind.
  for (const auto& [kind, query] : finds) RunRows(*tables_, kind, query);
  std::vector<const KindTable*> tables;
  for (const ItemKindRow& row : ItemKindRows()) {
    // Without a phone, the tables of these kinds are not expected to hold rows, so they are left
    // out of both checks.
    if (row.needsPhone && !DecideHasPhone()) continue;
    // The vector keeps addresses inside the rows of ItemKindRows(), so those rows have to outlive
    // this loop.
    tables.push_back(&row.own);
    // Null means that the kind has no separate table for its part of All Items.
    if (row.inAllItems != nullptr) tables.push_back(row.inAllItems);
  }
  for (const KindTable* table : tables) {
    EXPECT_GT(table->count(*tables_), 0) << "every table of the run holds a row";
    EXPECT_EQ(table->count(*other), 0) << "no table of another record does";
  }
  EXPECT_GT(tables_->allItemsRows.count, 0);
  EXPECT_EQ(other->allItemsRows.count, 0);
}

TEST_F(SearchRun, FileThatCannotBeOpenedAnyMoreKeepsItsRowWithoutTimeAndSize) {
  FileResults& fileResults = tables_->fileResults;
  FixedText<30> query;
  query.Assign(u"budget");
  SearchOptions options{};
  ResetOptions(options);
  SearchFileNames(fileResults, options, /*matchCase=*/false, u"\\", query.Data());
  ASSERT_EQ(fileResults.count, 1);
  // The hit is already in the table. Removing the file between search and composing shows that
  // time and size are read only when the row is composed.
  std::filesystem::remove(device_.HostPath("\\My Documents\\Budget.doc"));
  auto texts = ComposeFileRow(fileResults.entries[0]);
  // The five spaces are the two before the missing time, the two after it and the one before
  // "byte".
  EXPECT_EQ(Utf16ToUtf8(texts.attributeText), "Word     byte  \\My Documents\\Budget.doc");
}

// 200 files, 80 tasks and 50 appointments on a device without a phone: the
// 300 rows are the files, the tasks and the first 20 appointments.
TEST(SearchRunAllItems, StopsAtThreeHundredRows) {
  json files = json::array(), tasks = json::array(), appointments = json::array(), contacts = json::array();
  for (int i = 0; i < 200; ++i) files.push_back({{"path", "\\f\\item" + std::to_string(i) + ".txt"}, {"text", "x"}});
  for (int i = 0; i < 80; ++i) tasks.push_back({{"Subject", "item task " + std::to_string(i)}});
  for (int i = 0; i < 50; ++i)
    appointments.push_back({{"Subject", "item appt " + std::to_string(i)},
                            {"Start", "2008-03-05T10:00:00"},
                            {"End", "2008-03-05T11:00:00"}});
  contacts.push_back({{"FirstName", "item"}});
  TestDevice device({{"files", files}, {"tasks", tasks}, {"appointments", appointments}, {"contacts", contacts}});
  ASSERT_TRUE(device.Ok()) << device.Error();
  ASSERT_FALSE(DecideHasPhone());
  const auto tables = std::make_unique<ResultTables>();
  int hint = 0;
  const auto rows = RunRows(*tables, ItemKind::AllItems, u"item", 0, &hint);
  ASSERT_EQ(rows.size(), 300u);
  // 200 files + 80 tasks + 50 appointments + 1 contact = 331, so the hint may exceed the 300 rows
  // shown.
  EXPECT_EQ(hint, 331) << "the hint is the sum of the counts";
  // Byte order compares digits as text: "item10.txt" comes before "item2.txt", and "item99.txt" is
  // last of the 200.
  EXPECT_EQ(rows[199].second, "\\f\\item99.txt") << "files in listing (byte) order";
  EXPECT_EQ(rows[200].first, "item task 0");
  EXPECT_EQ(rows[279].first, "item task 79");
  EXPECT_EQ(rows[280].first, "item appt 0");
  EXPECT_EQ(rows[299].first, "item appt 19");
  // The limit cuts the list of rows, not the tables: 30 appointments and the contact were found
  // but have no row.
  EXPECT_EQ(tables->appointmentResults.count, 50) << "the counts stay as the searchers left them";
  EXPECT_EQ(tables->contactResults.count, 1);
}

}  // namespace
