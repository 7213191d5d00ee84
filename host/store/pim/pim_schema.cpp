#include "host/store/pim/pim_schema.h"

#include <algorithm>

#include "base/text.h"

namespace host {

namespace {

constexpr const PimFolderSchema* kSchemas[] = {&kCalendarSchema, &kContactsSchema, &kTasksSchema};

std::string_view ColumnType(PimValueType type) {
  switch (type) {
    case PimValueType::Text: return "TEXT";
    case PimValueType::Date: return "REAL";
    case PimValueType::Flag:
    case PimValueType::Number: return "INTEGER";
  }
  return "TEXT";
}

// Table and column names come from the schema constants above, never from
// outside input; values are always bound.
std::string CreateTableSql(const PimFolderSchema& schema) {
  std::string sql = "CREATE TABLE IF NOT EXISTS ";
  // AUTOINCREMENT keeps SQLite from reusing the ids of deleted rows, so id order stays the order
  // of addition.
  sql.append(schema.table).append(" (id INTEGER PRIMARY KEY AUTOINCREMENT, unreadable INTEGER NOT NULL DEFAULT 0");
  // The names are quoted because one of them, End, is an SQL keyword.
  for (const auto& property : schema.properties)
    sql.append(", \"").append(property.name).append("\" ").append(ColumnType(property.type));
  return sql.append(")");
}

// An insert of `unreadable` and the properties of `stored` (bit i:
// property i), bound from ?2 on in the schema's order.
std::string InsertSql(const PimFolderSchema& schema, uint64_t stored) {
  std::string columns = "unreadable";
  std::string values = "?1";
  int index = 2;
  for (std::size_t i = 0; i < schema.properties.size(); ++i) {
    if ((stored & (uint64_t{1} << i)) == 0) continue;
    columns.append(", \"").append(schema.properties[i].name).append("\"");
    values.append(", ?").append(std::to_string(index++));
  }
  std::string sql = "INSERT INTO ";
  return sql.append(schema.table).append(" (").append(columns).append(") VALUES (").append(values).append(")");
}

// Whether the value is stored as something other than NULL.
bool IsStored(const PimFolderSchema& schema, std::size_t i, const PimValue& value) {
  return !std::holds_alternative<std::monostate>(value) ||
         (schema.properties[i].type == PimValueType::Date && schema.dateNotSet);
}

}  // namespace

const PimFolderSchema* FindPimFolder(int32_t folderNumber) {
  for (const auto* schema : kSchemas)
    if (schema->folderNumber == folderNumber) return schema;
  return nullptr;
}

std::optional<std::size_t> FindPimProperty(const PimFolderSchema& schema, std::string_view name) {
  for (std::size_t i = 0; i < schema.properties.size(); ++i)
    if (schema.properties[i].name == name) return i;
  return std::nullopt;
}

bool WritePimStoreSchema(Database& store, std::string& error) {
  for (const auto* schema : kSchemas) {
    if (!store.Execute(CreateTableSql(*schema))) {
      error = "store.db: cannot create " + std::string(schema->table) + ": " + store.LastError();
      return false;
    }
  }
  return true;
}

std::string PimSelectRowsSql(const PimFolderSchema& schema, const TableColumns& columns) {
  std::string sql = "SELECT ";
  // The id closes the list after the last comma, which puts it at the column index equal to the
  // number of properties, 10 for tasks.
  for (const auto& property : schema.properties) sql.append(columns(property.name)).append(", ");
  return sql.append("id FROM ").append(schema.table).append(" WHERE id >= ?1 ORDER BY id");
}

std::string PimSelectRowsSql(const PimFolderSchema& schema, const TableColumns& columns,
                             std::span<const std::size_t> properties) {
  std::string sql = "SELECT ";
  for (const std::size_t property : properties) sql.append(columns(schema.properties[property].name)).append(", ");
  return sql.append("id, ").append(columns("unreadable")).append(" FROM ").append(schema.table).append(
      " WHERE id >= ?1 ORDER BY id");
}

static_assert(std::size(kContactProperties) <= 64 && std::size(kAppointmentProperties) <= 64 &&
              std::size(kTaskProperties) <= 64, "a set of properties is a 64-bit mask");

PimItemWriter::PimItemWriter(Database& store, const PimFolderSchema& schema)
    : store_(store), schema_(schema), utf8_(schema.properties.size()) {}

// Items of many different shapes (a file made so) would keep a statement
// each: past this many, the rest share the insert of every property.
constexpr std::size_t kMostInserts = 64;

uint64_t PimItemWriter::InsertedProperties(uint64_t stored) const {
  if (inserts_.contains(stored) || inserts_.size() < kMostInserts) return stored;
  return schema_.properties.size() == 64 ? ~uint64_t{0} : (uint64_t{1} << schema_.properties.size()) - 1;
}

Statement& PimItemWriter::InsertOf(uint64_t inserted) {
  auto [it, made] = inserts_.try_emplace(inserted);
  if (made) it->second = store_.Prepare(InsertSql(schema_, inserted));
  return it->second;
}

bool PimItemWriter::Fail(std::string_view what, std::string& error) {
  error = "store.db: cannot " + std::string(what) + " " + std::string(schema_.table) + ": " + store_.LastError();
  return false;
}

// Binds `values` from parameter `first` on: an unset date as the schema's
// dateNotSet, any other unset value as NULL.
void PimItemWriter::BindValue(Statement& statement, int index, std::size_t property, const PimValue& value) {
  if (const auto* text = std::get_if<std::u16string>(&value)) {
    // Converted here, into a buffer kept from item to item, rather than by
    // the store into one of its own for every value.
    std::string& utf8 = utf8_[property];
    utf8.clear();
    if (std::all_of(text->begin(), text->end(), [](char16_t c) { return c < 0x80; }))
      utf8.assign(text->begin(), text->end());
    else
      utf8 = Utf16ToUtf8(*text);
    statement.BindUnowned(index, utf8);
  } else if (const auto* date = std::get_if<double>(&value)) {
    statement.Bind(index, *date);
  } else if (const auto* number = std::get_if<int64_t>(&value)) {
    statement.Bind(index, *number);
  } else if (schema_.properties[property].type == PimValueType::Date && schema_.dateNotSet) {
    statement.Bind(index, *schema_.dateNotSet);
  } else {
    statement.BindNull(index);
  }
}

bool PimItemWriter::BindValues(Statement& statement, int first, std::span<const PimValue> values) {
  if (!statement.IsValid() || values.size() != schema_.properties.size()) return false;
  for (std::size_t i = 0; i < values.size(); ++i) BindValue(statement, static_cast<int>(i) + first, i, values[i]);
  return true;
}

bool PimItemWriter::Add(std::span<const PimValue> values, bool unreadable, std::string& error) {
  if (values.size() != schema_.properties.size()) return Fail("add to", error);
  uint64_t stored = 0;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (IsStored(schema_, i, values[i])) stored |= uint64_t{1} << i;
  const uint64_t inserted = InsertedProperties(stored);
  Statement& insert = InsertOf(inserted);
  if (!insert.IsValid()) return Fail("add to", error);
  insert.Reset();
  insert.Bind(1, static_cast<int64_t>(unreadable ? 1 : 0));
  int index = 2;
  for (std::size_t i = 0; i < values.size(); ++i)
    if ((inserted & (uint64_t{1} << i)) != 0) BindValue(insert, index++, i, values[i]);
  if (!insert.Run()) return Fail("add to", error);
  return true;
}

std::optional<bool> PimItemWriter::Holds(int64_t id, std::span<const PimValue> values, bool& ok,
                                         std::string& error) {
  ok = false;
  if (!select_.IsValid()) {
    // Each property compared as stored: "a IS b" holds for two NULLs too.
    std::string sql = "SELECT 1 FROM ";
    sql.append(schema_.table).append(" WHERE id = ?1");
    int index = 2;
    for (const auto& property : schema_.properties)
      sql.append(" AND \"").append(property.name).append("\" IS ?").append(std::to_string(index++));
    std::string existsSql = "SELECT 1 FROM ";
    existsSql.append(schema_.table).append(" WHERE id = ?1");
    select_ = store_.Prepare(sql + " UNION ALL " + existsSql);
  }
  select_.Reset();
  select_.Bind(1, id);
  if (!BindValues(select_, 2, values)) {
    Fail("read", error);
    return std::nullopt;
  }
  // Two rows: the row holds the values; one: it is there with others; none:
  // it is gone.
  int rows = 0;
  Statement::StepResult step;
  while ((step = select_.Step()) == Statement::StepResult::Row) ++rows;
  if (step != Statement::StepResult::Done) {
    Fail("read", error);
    return std::nullopt;
  }
  ok = true;
  if (rows == 0) return std::nullopt;
  return rows == 2;
}

bool PimItemWriter::Update(int64_t id, std::span<const PimValue> values, std::string& error) {
  if (!update_.IsValid()) {
    std::string sql = "UPDATE ";
    sql.append(schema_.table).append(" SET ");
    int index = 2;
    for (const auto& property : schema_.properties) {
      sql.append(index == 2 ? "\"" : ", \"").append(property.name).append("\" = ?").append(std::to_string(index));
      ++index;
    }
    update_ = store_.Prepare(sql.append(" WHERE id = ?1"));
  }
  update_.Reset();
  update_.Bind(1, id);
  if (!BindValues(update_, 2, values) || !update_.Run()) return Fail("update", error);
  return true;
}

}  // namespace host
