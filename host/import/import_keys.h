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
// but left as they are. Devices made before the table was a plain one have
// it keyed by (scope, key) WITHOUT ROWID: their next import rebuilds it,
// with the same entries.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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
  std::optional<ImportedItem> Find(const std::string& scope, const std::string& key, const std::string& match, bool& ok,
                                   std::string& error);

  // Records a new item. Its match text finds it only in later imports. Its
  // row may wait to be written with the next ones in one statement: when a
  // batch is full, before a Replace, or by Flush().
  bool Add(const std::string& scope, ImportedItem item, std::string& error);

  // Writes the rows that wait. False, with `error`, on failure.
  bool Flush(std::string& error);

  // Re-points the entry `oldKey` at `item` (its key may have changed with
  // its text, its row with a row that had gone); the match text stays.
  bool Replace(const std::string& scope, const std::string& oldKey, const ImportedItem& item, std::string& error);

  // Lets go of the statements (before the transaction ends) and of the rows
  // still waiting.
  void Close();

 private:
  struct Match {
    int carriers = 0;
    std::size_t item = 0;  // of the last carrier
  };
  struct Scope {
    std::deque<ImportedItem> items;  // never moved, so that byKey can view their keys
    std::vector<int64_t> rows;       // the rowid of each item's row
    std::unordered_map<std::string_view, std::size_t> byKey;
    std::unordered_map<std::string, Match> byMatch;  // from earlier imports only
  };
  Scope* Load(const std::string& scope, std::string& error);
  bool Fail(std::string_view what, std::string& error);
  static std::size_t Append(Scope& keys, ImportedItem item, int64_t row);

  Database& store_;
  std::map<std::string, Scope> scopes_;  // loaded on first use
  Statement insert_;
  Statement insertBatch_;
  Statement replace_;
  struct Queued {
    const std::string* scope;  // held where they do not move, as is
    const ImportedItem* item;
    int64_t row;
  };
  std::vector<Queued> queued_;  // entries added whose rows wait
  int64_t nextRow_ = 1;         // the rowid of the next row added
};

}  // namespace host
