/*
 * Keeps the rows of import_keys and a copy of them in memory in step. Prepare makes the table and
 * the two writing statements and must come before Add or Replace. The first call that names a
 * scope reads its rows into memory, and lookups are answered from there. A write goes to the table
 * first and to the copy only once that has worked, so a failed write leaves the copy as it was.
 */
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

// The texts are bound in place: they outlive each run of the statement.
void BindOptionalText(Statement& statement, int index, const std::string& text) {
  if (text.empty())
    statement.BindNull(index);
  else
    statement.BindUnowned(index, text);
}

// Fills three parameters in a row from `first`: key, row and content, so 2 means ?2 to ?4 of the
// insert and 3 means ?3 to ?5 of the update. A row of 0 is stored as NULL, which Load turns back
// into 0.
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
  if (!store_.Execute(kTableSql)) return Fail("create", error);
  const TableColumns columns(store_, "import_keys");
  for (const auto& [name, type] : kLaterColumns) {
    if (columns.Has(name)) continue;
    const std::string sql = "ALTER TABLE import_keys ADD COLUMN " + std::string(name) + " " + std::string(type);
    if (!store_.Execute(sql)) return Fail("extend", error);
  }
  // Prepared only now, since the statements name columns that an older table may just have been
  // given.
  insert_ = store_.Prepare("INSERT INTO import_keys (scope, key, item_id, content, match) VALUES (?1, ?2, ?3, ?4, ?5)");
  replace_ = store_.Prepare(
      "UPDATE import_keys SET key = ?3, item_id = ?4, content = ?5 WHERE scope = ?1 AND key = ?2");
  if (!insert_.IsValid() || !replace_.IsValid()) return Fail("write", error);
  return true;
}

std::size_t ImportKeys::Append(Scope& keys, ImportedItem item) {
  const std::size_t index = keys.items.size();
  keys.items.push_back(std::move(item));
  // The view is taken from the string in its final place: a short string may hold its characters
  // inside itself, so a view made before the move could be left pointing at the argument.
  keys.byKey.insert_or_assign(std::string_view(keys.items.back().key), index);
  return index;
}

ImportKeys::Scope* ImportKeys::Load(const std::string& scope, std::string& error) {
  auto [it, inserted] = scopes_.try_emplace(scope);
  // An entry that exists was read to its end, because both failures below erase theirs; the next
  // call then reads the scope again.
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
    const std::string match = item.match;
    const std::size_t index = Append(loaded, std::move(item));
    // Counts the rows that carry one match text. Two contacts of the same name give 2 carriers,
    // and Find then takes neither.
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

std::optional<ImportedItem> ImportKeys::Find(const std::string& scope, const std::string& key,
                                             const std::string& match, bool& ok, std::string& error) {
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
  insert_.Reset();
  insert_.Bind(1, std::string_view(scope));
  BindItem(insert_, 2, item);
  BindOptionalText(insert_, 5, item.match);
  if (!insert_.Run()) return Fail("add to", error);
  // Moved only after the run, as the statement is bound to the item's own texts. byMatch is left
  // alone, so two items alike within one import stay two.
  Append(*keys, std::move(item));
  return true;
}

bool ImportKeys::Replace(const std::string& scope, const std::string& oldKey, const ImportedItem& item,
                         std::string& error) {
  Scope* keys = Load(scope, error);
  if (!keys) return false;
  const auto old = keys->byKey.find(oldKey);
  if (old == keys->byKey.end()) return Add(scope, item, error);
  replace_.Reset();
  replace_.Bind(1, std::string_view(scope)).Bind(2, std::string_view(oldKey));
  BindItem(replace_, 3, item);
  if (!replace_.Run()) return Fail("update", error);
  // The entry keeps its place (and its match text); its key is viewed anew.
  const std::size_t index = old->second;
  // Erased before the key changes, because the map's key is a view into the very string that is
  // assigned below.
  keys->byKey.erase(old);
  ImportedItem& kept = keys->items[index];
  kept.key = item.key;
  kept.itemId = item.itemId;
  kept.content = item.content;
  keys->byKey.insert_or_assign(std::string_view(kept.key), index);
  return true;
}

void ImportKeys::Close() {
  insert_ = Statement();
  replace_ = Statement();
  scopes_.clear();
}

}  // namespace host
