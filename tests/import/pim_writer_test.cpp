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

}  // namespace
