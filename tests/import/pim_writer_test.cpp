// The writer of imported PIM items: rows of many shapes, the comparison of
// a row with an item, and its rewrite in place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "host/store/common/database.h"
#include "host/store/pim/pim_schema.h"
#include "tests/support/temp_dir.h"

namespace {

using host::Database;
using host::kContactsSchema;
using host::kTasksSchema;
using host::PimValue;

class PimWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = Database::Open(temp_.Path() / "store.db", host::OpenMode::ReadWrite);
    ASSERT_TRUE(opened);
    store_.emplace(std::move(*opened));
    std::string error;
    ASSERT_TRUE(host::WritePimStoreSchema(*store_, error)) << error;
  }

  // The contact row `id`: `unreadable` and every property, '|' after each.
  std::string ContactRow(int64_t id) {
    host::Statement row = store_->Prepare("SELECT * FROM pim_contacts WHERE id = ?1");
    row.Bind(1, id);
    if (row.Step() != host::Statement::StepResult::Row) return "no row";
    const int columns = static_cast<int>(kContactsSchema.properties.size()) + 2;  // with id and unreadable
    std::string text;
    for (int column = 1; column < columns; ++column)
      text += (row.IsNull(column) ? std::string("NULL") : row.ColumnText(column)) + "|";
    return text;
  }

  testing_support::TempDir temp_;
  std::optional<Database> store_;
};

// The row text a contact with `values` stores.
std::string Expected(const std::vector<PimValue>& values) {
  std::string text = "0|";
  for (const auto& value : values)
    text += (std::holds_alternative<std::u16string>(value) ? Utf16ToUtf8(std::get<std::u16string>(value))
                                                           : std::string("NULL")) +
            "|";
  return text;
}

TEST_F(PimWriter, RowsOfManyShapesKeepTheirValues) {
  // Every item sets a different pair of properties, more shapes than the
  // writer keeps statements for; each row must hold its own values in their
  // own columns, the non-ASCII one too.
  host::PimItemWriter writer(*store_, kContactsSchema);
  const std::size_t count = kContactsSchema.properties.size();
  std::vector<std::vector<PimValue>> items;
  for (std::size_t first = 0; first < count && items.size() < 150; ++first) {
    for (std::size_t second = first + 1; second < count && items.size() < 150; second += 7) {
      if (kContactsSchema.properties[first].type != host::PimValueType::Text ||
          kContactsSchema.properties[second].type != host::PimValueType::Text)
        continue;
      std::vector<PimValue> values(count);
      values[first] = u"f" + Utf8ToUtf16(std::to_string(items.size())).value();
      values[second] = u"s\u00e9" + Utf8ToUtf16(std::to_string(items.size())).value();
      items.push_back(values);
    }
  }
  ASSERT_EQ(items.size(), 150u);
  std::string error;
  for (const auto& values : items) ASSERT_TRUE(writer.Add(values, false, error)) << error;
  for (std::size_t i = 0; i < items.size(); ++i)
    EXPECT_EQ(ContactRow(static_cast<int64_t>(i) + 1), Expected(items[i])) << "item " << i;
}

TEST_F(PimWriter, HoldsAndUpdate) {
  host::PimItemWriter writer(*store_, kTasksSchema);
  std::vector<PimValue> task(kTasksSchema.properties.size());
  task[0] = std::u16string(u"File the tax return");
  task[4] = int64_t{1};  // Complete
  std::string error;
  ASSERT_TRUE(writer.Add(task, false, error)) << error;
  bool ok = false;
  // An unset date is stored as the schema's "not set" and compares as it.
  EXPECT_EQ(writer.Holds(1, task, ok, error), std::optional<bool>(true));
  EXPECT_TRUE(ok) << error;
  std::vector<PimValue> edited = task;
  edited[3] = 39553.0;  // DueDate
  EXPECT_EQ(writer.Holds(1, edited, ok, error), std::optional<bool>(false));
  EXPECT_EQ(writer.Holds(2, edited, ok, error), std::nullopt) << "no such row";
  EXPECT_TRUE(ok) << error;
  ASSERT_TRUE(writer.Update(1, edited, error)) << error;
  EXPECT_EQ(writer.Holds(1, edited, ok, error), std::optional<bool>(true));
  EXPECT_EQ(writer.Holds(1, task, ok, error), std::optional<bool>(false));
}

// Every row of pim_contacts with its id, and the table's AUTOINCREMENT entry.
std::string ContactTable(Database& store) {
  std::string text;
  host::Statement rows = store.Prepare("SELECT * FROM pim_contacts ORDER BY id");
  const int columns = static_cast<int>(kContactsSchema.properties.size()) + 2;
  while (rows.Step() == host::Statement::StepResult::Row) {
    for (int column = 0; column < columns; ++column)
      text += (rows.IsNull(column) ? std::string("NULL") : rows.ColumnText(column)) + "|";
    text += "\n";
  }
  host::Statement sequence = store.Prepare("SELECT seq FROM sqlite_sequence WHERE name = 'pim_contacts'");
  if (sequence.Step() == host::Statement::StepResult::Row) text += "seq " + sequence.ColumnText(0);
  return text;
}

TEST_F(PimWriter, QueuedRowsAreTheRowsAddWouldWrite) {
  // Two stores whose last rows were taken away, so that the next id comes
  // from the table's AUTOINCREMENT entry and not from its rows. One gets
  // items by Add, the other by Queue: runs of one shape longer than a batch,
  // shapes changing after one row, a row waiting when Holds, Update and Add
  // come; both must end with the same rows, ids and entry, and each id
  // Queue gives must be its row's.
  std::optional<Database> other;
  {
    auto opened = Database::Open(temp_.Path() / "other.db", host::OpenMode::ReadWrite);
    ASSERT_TRUE(opened);
    other.emplace(std::move(*opened));
    std::string error;
    ASSERT_TRUE(host::WritePimStoreSchema(*other, error)) << error;
  }
  const std::size_t count = kContactsSchema.properties.size();
  auto item = [&](int n) {
    std::vector<PimValue> values(count);
    values[n % 3 == 0 ? 0 : 2] = Utf8ToUtf16("name " + std::to_string(n)).value();
    if (n % 5 == 0) values[12] = 30000.0 + n;  // Birthday
    if (n > 40 && n < 90) values[41] = Utf8ToUtf16("p" + std::to_string(n) + "@example.com").value();
    return values;
  };
  std::string error;
  for (Database* store : {&*store_, &*other}) {
    host::PimItemWriter seed(*store, kContactsSchema);
    for (int n = 0; n < 5; ++n) ASSERT_TRUE(seed.Add(item(n), false, error)) << error;
    ASSERT_TRUE(store->Execute("DELETE FROM pim_contacts WHERE id > 3"));
    ASSERT_TRUE(store->Execute("BEGIN IMMEDIATE"));
  }
  host::PimItemWriter added(*store_, kContactsSchema);
  host::PimItemWriter queued(*other, kContactsSchema);
  bool ok = false;
  int64_t firstId = 0;
  for (int n = 10; n < 150; ++n) {
    const auto values = item(n);
    ASSERT_TRUE(added.Add(values, false, error)) << error;
    const int64_t expectedId = store_->LastInsertRowId();
    const auto id = queued.Queue(values, error);
    ASSERT_EQ(id, std::optional<int64_t>(expectedId)) << "item " << n << " " << error;
    if (n == 10) firstId = *id;
    if (n == 60) {
      EXPECT_EQ(queued.Holds(*id, values, ok, error), std::optional<bool>(true)) << "a waiting row is written first";
    } else if (n == 100) {
      const auto edited = item(n + 1000);
      ASSERT_TRUE(added.Update(expectedId, edited, error)) << error;
      ASSERT_TRUE(queued.Update(*id, edited, error)) << error;
    } else if (n == 120) {
      ASSERT_TRUE(added.Add(item(-1), true, error)) << error;
      ASSERT_TRUE(queued.Add(item(-1), true, error)) << error;
    }
  }
  ASSERT_TRUE(queued.Flush(error)) << error;
  EXPECT_EQ(ContactTable(*other), ContactTable(*store_));
  EXPECT_EQ(firstId, 6) << "after the five ids given out, not after the three rows left";
}

}  // namespace
