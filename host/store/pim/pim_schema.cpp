#include "host/store/pim/pim_schema.h"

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
  sql.append(schema.table).append(" (id INTEGER PRIMARY KEY AUTOINCREMENT, unreadable INTEGER NOT NULL DEFAULT 0");
  for (const auto& property : schema.properties)
    sql.append(", \"").append(property.name).append("\" ").append(ColumnType(property.type));
  return sql.append(")");
}

std::string InsertSql(const PimFolderSchema& schema) {
  std::string columns = "unreadable";
  std::string values = "?1";
  int index = 2;
  for (const auto& property : schema.properties) {
    columns.append(", \"").append(property.name).append("\"");
    values.append(", ?").append(std::to_string(index++));
  }
  std::string sql = "INSERT INTO ";
  return sql.append(schema.table).append(" (").append(columns).append(") VALUES (").append(values).append(")");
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

PimItemWriter::PimItemWriter(Database& store, const PimFolderSchema& schema)
    : store_(store), schema_(schema), insert_(store.Prepare(InsertSql(schema))) {}

bool PimItemWriter::Fail(std::string_view what, std::string& error) {
  error = "store.db: cannot " + std::string(what) + " " + std::string(schema_.table) + ": " + store_.LastError();
  return false;
}

// Binds `values` from parameter `first` on: an unset date as the schema's
// dateNotSet, any other unset value as NULL.
bool PimItemWriter::BindValues(Statement& statement, int first, std::span<const PimValue> values) {
  if (!statement.IsValid() || values.size() != schema_.properties.size()) return false;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int index = static_cast<int>(i) + first;
    const PimValue& value = values[i];
    if (const auto* text = std::get_if<std::u16string>(&value)) {
      statement.Bind(index, std::u16string_view(*text));
    } else if (const auto* date = std::get_if<double>(&value)) {
      statement.Bind(index, *date);
    } else if (const auto* number = std::get_if<int64_t>(&value)) {
      statement.Bind(index, *number);
    } else if (schema_.properties[i].type == PimValueType::Date && schema_.dateNotSet) {
      statement.Bind(index, *schema_.dateNotSet);
    } else {
      statement.BindNull(index);
    }
  }
  return true;
}

bool PimItemWriter::Add(std::span<const PimValue> values, bool unreadable, std::string& error) {
  insert_.Reset();
  insert_.Bind(1, static_cast<int64_t>(unreadable ? 1 : 0));
  if (!BindValues(insert_, 2, values) || !insert_.Run()) return Fail("add to", error);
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
