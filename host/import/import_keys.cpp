#include "host/import/import_keys.h"

#include "host/store/common/table_columns.h"

namespace host {

namespace {

constexpr std::string_view kTableSql =
    "CREATE TABLE IF NOT EXISTS import_keys (scope TEXT NOT NULL, key TEXT NOT NULL, item_id INTEGER, "
    "content TEXT, match TEXT, PRIMARY KEY (scope, key)) WITHOUT ROWID";

// The columns added since the table's first form (scope and key only).
constexpr std::string_view kLaterColumns[][2] = {
    {"item_id", "INTEGER"}, {"content", "TEXT"}, {"match", "TEXT"}};

void BindOptionalText(Statement& statement, int index, const std::string& text) {
  if (text.empty())
    statement.BindNull(index);
  else
    statement.Bind(index, std::string_view(text));
}

void BindItem(Statement& statement, int first, const ImportedItem& item) {
  statement.Bind(first, std::string_view(item.key));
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
  if (!store_.Execute(kTableSql)) return Fail("create", error);
  const TableColumns columns(store_, "import_keys");
  for (const auto& [name, type] : kLaterColumns) {
    if (columns.Has(name)) continue;
    const std::string sql = "ALTER TABLE import_keys ADD COLUMN " + std::string(name) + " " + std::string(type);
    if (!store_.Execute(sql)) return Fail("extend", error);
  }
  insert_ = store_.Prepare("INSERT INTO import_keys (scope, key, item_id, content, match) VALUES (?1, ?2, ?3, ?4, ?5)");
  replace_ = store_.Prepare(
      "UPDATE import_keys SET key = ?3, item_id = ?4, content = ?5 WHERE scope = ?1 AND key = ?2");
  if (!insert_.IsValid() || !replace_.IsValid()) return Fail("write", error);
  return true;
}

ImportKeys::Scope* ImportKeys::Load(const std::string& scope, std::string& error) {
  auto [it, inserted] = scopes_.try_emplace(scope);
  if (!inserted) return &it->second;
  Statement rows = store_.Prepare("SELECT key, item_id, content, match FROM import_keys WHERE scope = ?1");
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
    if (!item.match.empty()) {
      Match& match = loaded.byMatch[item.match];
      ++match.carriers;
      match.key = item.key;
    }
    std::string key = item.key;
    loaded.byKey.emplace(std::move(key), std::move(item));
  }
  if (step != Statement::StepResult::Done) {
    scopes_.erase(it);
    Fail("read", error);
    return nullptr;
  }
  return &loaded;
}

std::optional<ImportedItem> ImportKeys::Find(const std::string& scope, const std::string& key,
                                             const std::string& match, bool& ok, std::string& error) {
  Scope* keys = Load(scope, error);
  ok = keys != nullptr;
  if (!keys) return std::nullopt;
  if (auto found = keys->byKey.find(key); found != keys->byKey.end()) return found->second;
  if (match.empty()) return std::nullopt;
  const auto matched = keys->byMatch.find(match);
  if (matched == keys->byMatch.end() || matched->second.carriers != 1) return std::nullopt;
  const auto found = keys->byKey.find(matched->second.key);
  if (found == keys->byKey.end()) return std::nullopt;
  return found->second;
}

bool ImportKeys::Add(const std::string& scope, const ImportedItem& item, std::string& error) {
  Scope* keys = Load(scope, error);
  if (!keys) return false;
  insert_.Reset();
  insert_.Bind(1, std::string_view(scope));
  BindItem(insert_, 2, item);
  BindOptionalText(insert_, 5, item.match);
  if (!insert_.Run()) return Fail("add to", error);
  keys->byKey.insert_or_assign(item.key, item);
  return true;
}

bool ImportKeys::Replace(const std::string& scope, const std::string& oldKey, const ImportedItem& item,
                         std::string& error) {
  Scope* keys = Load(scope, error);
  if (!keys) return false;
  replace_.Reset();
  replace_.Bind(1, std::string_view(scope)).Bind(2, std::string_view(oldKey));
  BindItem(replace_, 3, item);
  if (!replace_.Run()) return Fail("update", error);
  ImportedItem replaced = item;
  if (const auto old = keys->byKey.find(oldKey); old != keys->byKey.end()) {
    replaced.match = old->second.match;
    keys->byKey.erase(old);
  }
  if (auto match = keys->byMatch.find(replaced.match); match != keys->byMatch.end() && match->second.key == oldKey)
    match->second.key = item.key;
  keys->byKey.insert_or_assign(item.key, std::move(replaced));
  return true;
}

void ImportKeys::Close() {
  insert_ = Statement();
  replace_ = Statement();
  scopes_.clear();
}

}  // namespace host
