#include "host/import/import_keys.h"

#include <cstdint>

#include "host/store/common/table_columns.h"

namespace host {

namespace {

// A table of rows in the order they were added, without an index: every
// entry of a scope is read into memory, and found there, before the scope is
// written to, so a row is only ever appended or rewritten by its rowid. (An
// index on the key cost more than the rest of the row's insert.)
constexpr std::string_view kColumnsSql =
    " (scope TEXT NOT NULL, key TEXT NOT NULL, item_id INTEGER, content TEXT, match TEXT)";

// The table of earlier devices, keyed by (scope, key) WITHOUT ROWID, becomes
// the one above with the same entries.
constexpr std::string_view kRebuildSql =
    "INSERT INTO import_keys_rebuilt (scope, key, item_id, content, match) "
    "SELECT scope, key, item_id, content, match FROM import_keys ORDER BY scope, key; "
    "DROP TABLE import_keys; ALTER TABLE import_keys_rebuilt RENAME TO import_keys";

// The columns added since the table's first form (scope and key only).
constexpr std::string_view kLaterColumns[][2] = {{"item_id", "INTEGER"}, {"content", "TEXT"}, {"match", "TEXT"}};

// The texts are bound in place: they outlive each run of the statement.
void BindOptionalText(Statement& statement, int index, const std::string& text) {
  if (text.empty())
    statement.BindNull(index);
  else
    statement.BindUnowned(index, text);
}

// Rows written by one statement, so that its start and end are paid once
// for them all.
constexpr std::size_t kBatchRows = 32;

constexpr int kInsertedColumns = 6;

std::string InsertSql(std::size_t rows) {
  std::string sql = "INSERT INTO import_keys (rowid, scope, key, item_id, content, match) VALUES ";
  int index = 1;
  for (std::size_t row = 0; row < rows; ++row) {
    sql.append(row == 0 ? "(" : ", (");
    for (int column = 0; column < kInsertedColumns; ++column)
      sql.append(column == 0 ? "?" : ", ?").append(std::to_string(index++));
    sql.append(")");
  }
  return sql;
}

void BindItem(Statement& statement, int first, const ImportedItem& item) {
  statement.BindUnowned(first, item.key);
  if (item.itemId != 0)
    statement.Bind(first + 1, item.itemId);
  else
    statement.BindNull(first + 1);
  BindOptionalText(statement, first + 2, item.content);
}

}  // namespace

bool ImportKeys::Fail(std::string_view what, std::string& error) {
  error = "store.db: cannot " + std::string(what) + " import_keys: " + store_.LastError();
  return false;
}

bool ImportKeys::Prepare(std::string& error) {
  if (!store_.Execute("CREATE TABLE IF NOT EXISTS import_keys" + std::string(kColumnsSql)))
    return Fail("create", error);
  const TableColumns columns(store_, "import_keys");
  for (const auto& [name, type] : kLaterColumns) {
    if (columns.Has(name)) continue;
    const std::string sql = "ALTER TABLE import_keys ADD COLUMN " + std::string(name) + " " + std::string(type);
    if (!store_.Execute(sql)) return Fail("extend", error);
  }
  // A table WITHOUT ROWID has no column of that name.
  if (!store_.Prepare("SELECT rowid FROM import_keys LIMIT 0").IsValid() &&
      !store_.Execute("CREATE TABLE import_keys_rebuilt" + std::string(kColumnsSql) + "; " + std::string(kRebuildSql)))
    return Fail("rebuild", error);
  Statement last = store_.Prepare("SELECT coalesce(max(rowid), 0) FROM import_keys");
  if (!last.IsValid() || last.Step() != Statement::StepResult::Row) return Fail("read", error);
  if (last.ColumnInt(0) == INT64_MAX) {
    error = "store.db: cannot add to import_keys: it has given out every row id";
    return false;
  }
  nextRow_ = last.ColumnInt(0) + 1;
  insert_ = store_.Prepare(InsertSql(1));
  insertBatch_ = store_.Prepare(InsertSql(kBatchRows));
  replace_ = store_.Prepare("UPDATE import_keys SET key = ?2, item_id = ?3, content = ?4 WHERE rowid = ?1");
  if (!insert_.IsValid() || !insertBatch_.IsValid() || !replace_.IsValid()) return Fail("write", error);
  return true;
}

std::size_t ImportKeys::Append(Scope& keys, ImportedItem item, int64_t row) {
  const std::size_t index = keys.items.size();
  keys.items.push_back(std::move(item));
  keys.rows.push_back(row);
  keys.byKey.insert_or_assign(std::string_view(keys.items.back().key), index);
  return index;
}

ImportKeys::Scope* ImportKeys::Load(const std::string& scope, std::string& error) {
  auto [it, inserted] = scopes_.try_emplace(scope);
  if (!inserted) return &it->second;
  Statement rows = store_.Prepare("SELECT key, item_id, content, match, rowid FROM import_keys WHERE scope = ?1");
  if (!rows.IsValid()) {
    scopes_.erase(it);
    Fail("read", error);
    return nullptr;
  }
  rows.Bind(1, std::string_view(scope));
  Scope& loaded = it->second;
  Statement::StepResult step;
  while ((step = rows.Step()) == Statement::StepResult::Row) {
    ImportedItem item{rows.ColumnText(0), rows.IsNull(1) ? 0 : rows.ColumnInt(1), rows.ColumnText(2),
                      rows.ColumnText(3)};
    const std::string match = item.match;
    const std::size_t index = Append(loaded, std::move(item), rows.ColumnInt(4));
    if (!match.empty()) {
      Match& carriers = loaded.byMatch[match];
      ++carriers.carriers;
      carriers.item = index;
    }
  }
  if (step != Statement::StepResult::Done) {
    scopes_.erase(it);
    Fail("read", error);
    return nullptr;
  }
  return &loaded;
}

std::optional<ImportedItem> ImportKeys::Find(const std::string& scope, const std::string& key, const std::string& match,
                                             bool& ok, std::string& error) {
  Scope* keys = Load(scope, error);
  ok = keys != nullptr;
  if (!keys) return std::nullopt;
  if (auto found = keys->byKey.find(key); found != keys->byKey.end()) return keys->items[found->second];
  if (match.empty()) return std::nullopt;
  const auto matched = keys->byMatch.find(match);
  if (matched == keys->byMatch.end() || matched->second.carriers != 1) return std::nullopt;
  return keys->items[matched->second.item];
}

bool ImportKeys::Add(const std::string& scope, ImportedItem item, std::string& error) {
  Scope* keys = Load(scope, error);
  if (!keys) return false;
  const std::size_t index = Append(*keys, std::move(item), nextRow_++);
  queued_.push_back({&scopes_.find(scope)->first, &keys->items[index], keys->rows[index]});
  return queued_.size() < kBatchRows || Flush(error);
}

bool ImportKeys::Flush(std::string& error) {
  const auto queued = std::move(queued_);
  queued_.clear();
  // A whole batch in one statement, the rest of one row each.
  Statement& insert = queued.size() == kBatchRows ? insertBatch_ : insert_;
  const std::size_t perStatement = queued.size() == kBatchRows ? kBatchRows : 1;
  for (std::size_t first = 0; first < queued.size(); first += perStatement) {
    insert.Reset();
    int index = 1;
    for (std::size_t r = first; r < first + perStatement; ++r) {
      const auto& [scope, item, row] = queued[r];
      insert.Bind(index, row);
      insert.BindUnowned(index + 1, *scope);
      BindItem(insert, index + 2, *item);
      BindOptionalText(insert, index + 5, item->match);
      index += kInsertedColumns;
    }
    if (!insert.Run()) return Fail("add to", error);
  }
  return true;
}

bool ImportKeys::Replace(const std::string& scope, const std::string& oldKey, const ImportedItem& item,
                         std::string& error) {
  Scope* keys = Load(scope, error);
  if (!keys) return false;
  const auto old = keys->byKey.find(oldKey);
  if (old == keys->byKey.end()) return Add(scope, item, error);
  // The entry's row may be one still waiting.
  if (!Flush(error)) return false;
  // The entry keeps its place (and its match text); its key is viewed anew.
  const std::size_t index = old->second;
  replace_.Reset();
  replace_.Bind(1, keys->rows[index]);
  BindItem(replace_, 2, item);
  if (!replace_.Run()) return Fail("update", error);
  keys->byKey.erase(old);
  ImportedItem& kept = keys->items[index];
  kept.key = item.key;
  kept.itemId = item.itemId;
  kept.content = item.content;
  keys->byKey.insert_or_assign(std::string_view(kept.key), index);
  return true;
}

void ImportKeys::Close() {
  queued_.clear();
  insert_ = Statement();
  insertBatch_ = Statement();
  replace_ = Statement();
  scopes_.clear();
}

}  // namespace host
