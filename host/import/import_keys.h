#pragma once
// The table import_keys of store.db: for every contact, appointment, task and
// mail message an import brought in, the key that finds it again (its UID or
// Message-ID, else a key of its text), the row it became, and for items
// without an identifier of their own the text they are matched by (a
// contact's name, an event's summary and start).
//
// Only items listed here are ever rewritten by a later import: rows that
// came from elsewhere (fixtures, the sample device) have no entry. Entries
// made before the table had item_id carry none; their items are found again
// but left as they are.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/store/common/database.h"

namespace host {

struct ImportedItem {
  std::string key;
  int64_t itemId = 0;   // 0: brought in before the row was kept
  std::string content;  // a fingerprint of what was stored (mail), else empty
  std::string match;    // for an item without an identifier of its own
};

class ImportKeys {
 public:
  explicit ImportKeys(Database& store) : store_(store) {}

  // Makes the table, or adds the columns a table of an older device lacks.
  bool Prepare(std::string& error);

  // The item of `scope` brought in with `key`; else, when `match` is not
  // empty, the one item an earlier import brought in with that match text
  // (none when several carry it). Nothing when neither finds one, and
  // then `ok` false, with `error`, when the table cannot be read.
  std::optional<ImportedItem> Find(const std::string& scope, const std::string& key, const std::string& match,
                                   bool& ok, std::string& error);

  // Records a new item. Its match text finds it only in later imports.
  bool Add(const std::string& scope, ImportedItem item, std::string& error);

  // Re-points the entry `oldKey` at `item` (its key may have changed with
  // its text, its row with a row that had gone); the match text stays.
  bool Replace(const std::string& scope, const std::string& oldKey, const ImportedItem& item, std::string& error);

  // Lets go of the statements (before the transaction ends).
  void Close();

 private:
  struct Match {
    int carriers = 0;
    std::size_t item = 0;  // of the last carrier
  };
  struct Scope {
    std::deque<ImportedItem> items;  // never moved, so that byKey can view their keys
    std::unordered_map<std::string_view, std::size_t> byKey;
    std::unordered_map<std::string, Match> byMatch;  // from earlier imports only
  };
  Scope* Load(const std::string& scope, std::string& error);
  bool Fail(std::string_view what, std::string& error);
  static std::size_t Append(Scope& keys, ImportedItem item);

  Database& store_;
  std::map<std::string, Scope> scopes_;  // loaded on first use
  Statement insert_;
  Statement replace_;
};

}  // namespace host
