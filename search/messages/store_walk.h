#pragma once
// The walk over the message stores that the email and SMS searches share:
// start the messaging library, log on, go through the stores table, choose
// stores by display name, hand each chosen store's five standard folders to
// the search's folder scan, and release everything again. Nothing is kept
// between searches but the entry ids that hits keep.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/edition.h"
#include "core/matching.h"
#include "platform/messaging.h"
#include "search/pim/phone_match.h"

// The five standard folders of a store, searched in this order.
enum class FolderKind : int32_t { Inbox = 0, Outbox = 1, Drafts = 2, SentItems = 3, DeletedItems = 4 };
inline constexpr int kFolderKindCount = 5;

// Which stores a search looks in, by display name (whole and case-sensitive).
enum class StoreSelection {
  AllButSms,  // email: every store not called exactly "SMS"
  OnlySms,    // SMS: only a store called exactly "SMS"
};

// A store whose display name cannot be read has the empty name.
bool StoreIsChosen(StoreSelection selection, const char16_t* displayName);

// Reads the entry id and display name of the standard folder `folder` of
// `store` into `values`. Answers the folder's entry id when it was read and
// `selection` chooses the store by the name read with it; nullptr otherwise.
const platform::PropValue* ChosenFolderEntryId(platform::MsgStore& store, FolderKind folder, StoreSelection selection,
                                               platform::PropValueArray& values);

// Opens each store of the stores table `stores`, in the table's order, and
// hands it to `visit`. A row without an entry id, or a store that does not
// open, is passed over. A store is released once the next row has been read.
template <typename Visit>
void ForEachStore(platform::MapiSession& session, platform::MapiTable& stores, Visit visit) {
  platform::RowSet rows;
  stores.QueryRows(1, 0, rows);
  while (rows.Count() == 1) {
    const auto row = rows.Row(0);
    platform::MsgStore store;
    if (!row.empty() && row[0].tag == platform::PR_ENTRYID &&
        platform::Succeeded(session.OpenMsgStore(0, row[0].binary, nullptr, 0, store)))
      visit(store);
    rows = platform::RowSet();
    stores.QueryRows(1, 0, rows);
  }
}  // the last row set is freed here

// A message's entry id as the store returned it: the message's own
// PR_ENTRYID value, or the contents-table row whose entry id stands for it
// when that read failed, or a copy of the entry id of a row read in place.
// Freed with whatever holds it (MAPIFreeBuffer or FreeProws) when it goes
// out of scope, so a hit keeps it by moving it into its result.
class MessageEntryId {
 public:
  MessageEntryId() = default;
  explicit MessageEntryId(platform::PropValueArray ownValue) : ownValue_(std::move(ownValue)) {}
  explicit MessageEntryId(platform::RowSet row) : row_(std::move(row)) {}
  explicit MessageEntryId(const platform::Binary& copyOf) : copy_(copyOf.bytes, copyOf.bytes + copyOf.byteCount) {}

  // The byte count and bytes; empty when nothing is held.
  platform::Binary Get() const;
  bool Empty() const { return Get().byteCount == 0; }

 private:
  platform::PropValueArray ownValue_;
  platform::RowSet row_;
  std::vector<uint8_t> copy_;
};

// What the per-message test tells the folder scan.
enum class ScanStep {
  NextMessage,
  EndFolder,  // the rest of the folder is not looked at
};

// What a message search looks for: the query (folded already when Match Case
// is off) and the options record and Match Case it searches with, and the
// query made ready once for the tests of texts read where the store holds
// them.
struct MessageQuery {
  MessageQuery(const char16_t* query, const SearchOptions& searchOptions, bool searchMatchCase)
      : text(query),
        options(searchOptions),
        matchCase(searchMatchCase),
        storedText(query, !searchMatchCase),
        storedPhone(query, !searchMatchCase) {}

  const char16_t* text;
  const SearchOptions& options;
  bool matchCase;
  StoredTextQuery storedText;
  StoredPhoneQuery storedPhone;
};

// The search's per-message test: reads the open message, decides, and on a
// hit adds one result to the search's table that keeps `entryId` (moved out)
// and raises the table's count by one.
using MessageTest = std::function<ScanStep(platform::MapiMessage& message, MessageEntryId& entryId, FolderKind folder,
                                           const MessageQuery& query)>;

// The search's folder scan, as StoreWalk calls it for each standard folder
// of each chosen store.
using FolderScanner = std::function<void(platform::MsgStore& store, const platform::Binary& folderEntryId,
                                         FolderKind folder, const MessageQuery& query)>;

// Walks every store of the stores table in its order; for each store that
// `selection` chooses, hands each standard folder that has an entry id, in
// the order of FolderKind, to `folderScan`. A library, logon or stores
// table that cannot be had ends the walk at once: the search finds nothing.
void StoreWalk(StoreSelection selection, const FolderScanner& folderScan, const MessageQuery& query);

// Logs on a second time (every message is opened through this logon), opens
// the folder through `store` and runs `test` on each of its messages, in the
// contents table's order, while `count` is below `limit`. A message that
// cannot be opened is skipped; a row read that answers busy is repeated once.
void FolderScan(platform::MsgStore& store, const platform::Binary& folderEntryId, FolderKind folder,
                const int32_t& count, int32_t limit, const MessageTest& test, const MessageQuery& query);

// A row scan's test: the row's values in the order of the columns asked for,
// valid during the call only. On a hit it adds one result to the search's
// table and raises the table's count by one.
using RowTest = std::function<void(std::span<const platform::PropValue> row, const MessageQuery& query)>;

// Opens the folder through `store`, sets its contents table's columns to
// `columns` (PR_ENTRYID first) and runs `test` on each row, in the table's
// order, while `count` is below `limit`, without opening a message: the rows
// carry what the test reads. A row read that answers busy is repeated once.
void FolderRowScan(platform::MsgStore& store, const platform::Binary& folderEntryId, std::span<const uint32_t> columns,
                   const int32_t& count, int32_t limit, const RowTest& test, const MessageQuery& query);

// The message of a contents-table row, opened through the folder scan's own
// logon the first time a test asks for it, and released with this object.
class RowMessage {
 public:
  RowMessage(platform::MapiSession& session, const platform::Binary& entryId) : session_(session), entryId_(entryId) {}
  RowMessage(const RowMessage&) = delete;
  RowMessage& operator=(const RowMessage&) = delete;

  // The open message (flags MAPI_BEST_ACCESS); null when it cannot be
  // opened. Only the first call opens it.
  platform::MapiMessage* Open();

 private:
  platform::MapiSession& session_;
  platform::Binary entryId_;
  platform::MapiMessage message_;
  bool tried_ = false;
};

// A row scan's test that may open the row's message: the row's values in
// the order of the columns asked for, valid during the call only. On a hit
// it adds one result to the search's table and raises the table's count by
// one.
using RowMessageTest = std::function<void(std::span<const platform::PropValue> row, RowMessage& message,
                                          FolderKind folder, const MessageQuery& query)>;

// FolderRowScan for a test that may open a row's message: logs on a second
// time first, as FolderScan does, and the messages a test asks for are
// opened through that logon. Nothing is found when that logon fails.
void FolderRowMessageScan(platform::MsgStore& store, const platform::Binary& folderEntryId, FolderKind folder,
                          std::span<const uint32_t> columns, const int32_t& count, int32_t limit,
                          const RowMessageTest& test, const MessageQuery& query);
