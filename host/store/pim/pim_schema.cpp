#include "host/store/pim/pim_schema.h"

#include <cstdint>

#include "base/text.h"

namespace host {

namespace {

constexpr const PimFolderSchema* kSchemas[] = {&kCalendarSchema, &kContactsSchema, &kTasksSchema};

std::string_view ColumnType(PimValueType type) {
  switch (type) {
    case PimValueType::Text:
      return "TEXT";
    case PimValueType::Date:
      return "REAL";
    case PimValueType::Flag:
    case PimValueType::Number:
      return "INTEGER";
  }
  return "TEXT";
}

// Table and column names come from the schema constants above, never from
// outside input; values are always bound.
std::string CreateTableSql(const PimFolderSchema& schema) {
  std::string sql = "CREATE TABLE IF NOT EXISTS ";
  sql.append(schema.table).append(" (id INTEGER PRIMARY KEY AUTOINCREMENT, unreadable INTEGER NOT NULL DEFAULT 0");
  for (const auto& property : schema.properties)
    sql.append(", \"").append(property.name).append("\" ").append(ColumnType(property.type));
  return sql.append(")");
}

// An insert of `rows` rows of id, `unreadable` and the properties of
// `stored` (bit i: property i), bound from ?1 on, row after row, each in
// the schema's order. An id bound as NULL is the table's to choose.
std::string InsertSql(const PimFolderSchema& schema, uint64_t stored, std::size_t rows) {
  std::string columns = "id, unreadable";
  std::size_t perRow = 2;
  for (std::size_t i = 0; i < schema.properties.size(); ++i) {
    if ((stored & (uint64_t{1} << i)) == 0) continue;
    columns.append(", \"").append(schema.properties[i].name).append("\"");
    ++perRow;
  }
  std::string sql = "INSERT INTO ";
  sql.append(schema.table).append(" (").append(columns).append(") VALUES ");
  int index = 1;
  for (std::size_t row = 0; row < rows; ++row) {
    sql.append(row == 0 ? "(" : ", (");
    for (std::size_t column = 0; column < perRow; ++column)
      sql.append(column == 0 ? "?" : ", ?").append(std::to_string(index++));
    sql.append(")");
  }
  return sql;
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
  for (const auto& property : schema.properties) sql.append(columns(property.name)).append(", ");
  return sql.append("id FROM ").append(schema.table).append(" WHERE id >= ?1 ORDER BY id");
}

std::string PimSelectRowsSql(const PimFolderSchema& schema, const TableColumns& columns,
                             std::span<const std::size_t> properties) {
  std::string sql = "SELECT ";
  for (const std::size_t property : properties) sql.append(columns(schema.properties[property].name)).append(", ");
  return sql.append("id, ")
      .append(columns("unreadable"))
      .append(" FROM ")
      .append(schema.table)
      .append(" WHERE id >= ?1 ORDER BY id");
}

static_assert(std::size(kContactProperties) <= 64 && std::size(kAppointmentProperties) <= 64 &&
                  std::size(kTaskProperties) <= 64,
              "a set of properties is a 64-bit mask");

PimItemWriter::PimItemWriter(Database& store, const PimFolderSchema& schema)
    : store_(store), schema_(schema), bound_(schema.properties.size()) {}

// Items of many different shapes (a file made so) would keep a statement
// each: past this many, the rest share the insert of every property.
constexpr std::size_t kMostInserts = 64;

// Rows written by one statement: the table's bookkeeping of its ids and the
// statement's own start and end are paid once for them all.
constexpr std::size_t kBatchRows = 32;

uint64_t PimItemWriter::InsertedProperties(uint64_t stored) const {
  if (inserts_.contains(stored) || inserts_.size() < kMostInserts) return stored;
  return schema_.properties.size() == 64 ? ~uint64_t{0} : (uint64_t{1} << schema_.properties.size()) - 1;
}

Statement& PimItemWriter::InsertOf(uint64_t inserted, std::size_t rows) {
  auto& statements = rows == 1 ? inserts_ : batchInserts_;
  auto [it, made] = statements.try_emplace(inserted);
  if (made) it->second = store_.Prepare(InsertSql(schema_, inserted, rows));
  return it->second;
}

bool PimItemWriter::Fail(std::string_view what, std::string& error) {
  error = "store.db: cannot " + std::string(what) + " " + std::string(schema_.table) + ": " + store_.LastError();
  return false;
}

// An unset date as the schema's dateNotSet, any other unset value as NULL.
void PimItemWriter::Keep(BoundValue& bound, std::size_t property, const PimValue& value) const {
  using Kind = BoundValue::Kind;
  if (const auto* text = std::get_if<std::u16string>(&value)) {
    // Converted here, into a buffer kept from item to item, rather than by
    // the store into one of its own for every value.
    bound.kind = Kind::Text;
    // ASCII is narrowed in place (assign() from 16-bit units would build a
    // string of its own first); anything else is converted.
    bound.text.resize(text->size());
    for (std::size_t i = 0; i < text->size(); ++i) {
      const char16_t c = (*text)[i];
      if (c >= 0x80) {
        bound.text = Utf16ToUtf8(*text);
        return;
      }
      bound.text[i] = static_cast<char>(c);
    }
  } else if (const auto* date = std::get_if<double>(&value)) {
    bound.kind = Kind::Real;
    bound.real = *date;
  } else if (const auto* number = std::get_if<int64_t>(&value)) {
    bound.kind = Kind::Integer;
    bound.integer = *number;
  } else if (schema_.properties[property].type == PimValueType::Date && schema_.dateNotSet) {
    bound.kind = Kind::Real;
    bound.real = *schema_.dateNotSet;
  } else {
    bound.kind = Kind::Null;
  }
}

void PimItemWriter::BindKept(Statement& statement, int index, const BoundValue& bound) {
  switch (bound.kind) {
    case BoundValue::Kind::Text:
      statement.BindUnowned(index, bound.text);
      return;
    case BoundValue::Kind::Real:
      statement.Bind(index, bound.real);
      return;
    case BoundValue::Kind::Integer:
      statement.Bind(index, bound.integer);
      return;
    case BoundValue::Kind::Null:
      statement.BindNull(index);
      return;
  }
}

void PimItemWriter::BindValue(Statement& statement, int index, std::size_t property, const PimValue& value) {
  Keep(bound_[property], property, value);
  BindKept(statement, index, bound_[property]);
}

bool PimItemWriter::BindValues(Statement& statement, int first, std::span<const PimValue> values) {
  if (!statement.IsValid() || values.size() != schema_.properties.size()) return false;
  for (std::size_t i = 0; i < values.size(); ++i) BindValue(statement, static_cast<int>(i) + first, i, values[i]);
  return true;
}

uint64_t PimItemWriter::StoredProperties(std::span<const PimValue> values) const {
  uint64_t stored = 0;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (IsStored(schema_, i, values[i])) stored |= uint64_t{1} << i;
  return stored;
}

bool PimItemWriter::Add(std::span<const PimValue> values, bool unreadable, std::string& error) {
  if (values.size() != schema_.properties.size()) return Fail("add to", error);
  if (!Flush(error)) return false;
  const uint64_t inserted = InsertedProperties(StoredProperties(values));
  Statement& insert = InsertOf(inserted, 1);
  if (!insert.IsValid()) return Fail("add to", error);
  insert.Reset();
  insert.BindNull(1);
  insert.Bind(2, static_cast<int64_t>(unreadable ? 1 : 0));
  int index = 3;
  for (std::size_t i = 0; i < values.size(); ++i)
    if ((inserted & (uint64_t{1} << i)) != 0) BindValue(insert, index++, i, values[i]);
  if (!insert.Run()) return Fail("add to", error);
  if (nextId_) nextId_ = store_.LastInsertRowId() + 1;
  return true;
}

// The id the table gives its next row: one past the largest it holds or
// ever gave (its AUTOINCREMENT entry), as SQLite chooses it.
bool PimItemWriter::WorkOutNextId(std::string& error) {
  const std::string table(schema_.table);
  const std::string largest = "coalesce((SELECT max(id) FROM " + table + "), 0)";
  Statement next =
      store_.Prepare("SELECT max(" + largest + ", coalesce((SELECT seq FROM sqlite_sequence WHERE name = ?1), 0))");
  // A store whose tables have no AUTOINCREMENT has no sqlite_sequence.
  if (!next.IsValid()) next = store_.Prepare("SELECT " + largest);
  if (!next.IsValid()) return Fail("read", error);
  next.Bind(1, std::string_view(table));
  if (next.Step() != Statement::StepResult::Row) return Fail("read", error);
  const int64_t last = next.ColumnInt(0);
  if (last == INT64_MAX) {
    error = "store.db: cannot add to " + table + ": it has given out every id";
    return false;
  }
  nextId_ = last + 1;
  return true;
}

std::optional<int64_t> PimItemWriter::Queue(std::span<const PimValue> values, std::string& error) {
  if (values.size() != schema_.properties.size()) {
    Fail("add to", error);
    return std::nullopt;
  }
  const uint64_t inserted = InsertedProperties(StoredProperties(values));
  if (queued_ > 0 && inserted != queuedShape_ && !Flush(error)) return std::nullopt;
  if (!nextId_ && !WorkOutNextId(error)) return std::nullopt;
  if (queued_ == queue_.size()) queue_.push_back({0, std::vector<BoundValue>(values.size())});
  QueuedRow& row = queue_[queued_++];
  row.id = (*nextId_)++;
  for (std::size_t i = 0; i < values.size(); ++i)
    if ((inserted & (uint64_t{1} << i)) != 0) Keep(row.values[i], i, values[i]);
  queuedShape_ = inserted;
  const int64_t id = row.id;
  if (queued_ == kBatchRows && !Flush(error)) return std::nullopt;
  return id;
}

bool PimItemWriter::Flush(std::string& error) {
  if (queued_ == 0) return true;
  const std::size_t rows = queued_;
  queued_ = 0;
  // A whole batch in one statement, the rest of one row each.
  const std::size_t perStatement = rows == kBatchRows ? kBatchRows : 1;
  Statement& insert = InsertOf(queuedShape_, perStatement);
  if (!insert.IsValid()) {
    nextId_.reset();
    return Fail("add to", error);
  }
  for (std::size_t first = 0; first < rows; first += perStatement) {
    insert.Reset();
    int index = 1;
    for (std::size_t r = first; r < first + perStatement; ++r) {
      const QueuedRow& row = queue_[r];
      insert.Bind(index++, row.id);
      insert.Bind(index++, int64_t{0});
      for (std::size_t i = 0; i < row.values.size(); ++i)
        if ((queuedShape_ & (uint64_t{1} << i)) != 0) BindKept(insert, index++, row.values[i]);
    }
    if (!insert.Run()) {
      // What the table holds now is not known: its next id is asked anew.
      nextId_.reset();
      return Fail("add to", error);
    }
  }
  return true;
}

std::optional<bool> PimItemWriter::Holds(int64_t id, std::span<const PimValue> values, bool& ok, std::string& error) {
  ok = false;
  if (!Flush(error)) return std::nullopt;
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
  if (!Flush(error)) return false;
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
