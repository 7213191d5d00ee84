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

std::string PimSelectRowsSql(const PimFolderSchema& schema, const TableColumns& columns,
                             std::span<const std::size_t> properties) {
  std::string sql = "SELECT ";
  for (const std::size_t property : properties) sql.append(columns(schema.properties[property].name)).append(", ");
  return sql.append("id, ").append(columns("unreadable")).append(" FROM ").append(schema.table).append(
      " WHERE id >= ?1 ORDER BY id");
}

PimItemWriter::PimItemWriter(Database& store, const PimFolderSchema& schema)
    : store_(store), schema_(schema), insert_(store.Prepare(InsertSql(schema))) {}

bool PimItemWriter::Add(std::span<const PimValue> values, bool unreadable, std::string& error) {
  if (!insert_.IsValid() || values.size() != schema_.properties.size()) {
    error = "store.db: cannot add to " + std::string(schema_.table) + ": " + store_.LastError();
    return false;
  }
  insert_.Reset();
  insert_.Bind(1, static_cast<int64_t>(unreadable ? 1 : 0));
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int index = static_cast<int>(i) + 2;
    const PimValue& value = values[i];
    if (const auto* text = std::get_if<std::u16string>(&value)) {
      insert_.Bind(index, std::u16string_view(*text));
    } else if (const auto* date = std::get_if<double>(&value)) {
      insert_.Bind(index, *date);
    } else if (const auto* number = std::get_if<int64_t>(&value)) {
      insert_.Bind(index, *number);
    } else if (schema_.properties[i].type == PimValueType::Date && schema_.dateNotSet) {
      insert_.Bind(index, *schema_.dateNotSet);
    } else {
      insert_.BindNull(index);
    }
  }
  if (!insert_.Run()) {
    error = "store.db: cannot add to " + std::string(schema_.table) + ": " + store_.LastError();
    return false;
  }
  return true;
}

}  // namespace host
