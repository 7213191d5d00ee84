#include "search/messages/store_walk.h"

#include <string_view>

using namespace platform;

namespace {

constexpr std::u16string_view kSmsStoreName = u"SMS";

// For each FolderKind: the folder's entry-id tag, then the display name.
constexpr uint32_t kFolderTags[kFolderKindCount][2] = {{PR_CE_IPM_INBOX_ENTRYID, PR_DISPLAY_NAME_W},
                                                       {PR_IPM_OUTBOX_ENTRYID, PR_DISPLAY_NAME_W},
                                                       {PR_CE_IPM_DRAFTS_ENTRYID, PR_DISPLAY_NAME_W},
                                                       {PR_IPM_SENTMAIL_ENTRYID, PR_DISPLAY_NAME_W},
                                                       {PR_IPM_WASTEBASKET_ENTRYID, PR_DISPLAY_NAME_W}};

constexpr uint32_t kEntryIdColumn[] = {PR_ENTRYID};

// A value read is there when its tag is the one asked for; a failed read
// leaves none at all.
const PropValue* ValueRead(const PropValueArray& values, uint32_t index, uint32_t tag) {
  if (index >= values.Count() || values[index].tag != tag) return nullptr;
  return &values[index];
}

// The next row of a table, one at a time. A busy store is asked once more.
void ReadNextRow(MapiTable& table, RowSet& rows) {
  if (table.QueryRows(1, 0, rows) == MAPI_E_BUSY) table.QueryRows(1, 0, rows);
}

}  // namespace

bool StoreIsChosen(StoreSelection selection, const char16_t* displayName) {
  const bool isSms = displayName != nullptr && std::u16string_view(displayName) == kSmsStoreName;
  return selection == StoreSelection::OnlySms ? isSms : !isSms;
}

const PropValue* ChosenFolderEntryId(MsgStore& store, FolderKind folder, StoreSelection selection,
                                     PropValueArray& values) {
  const uint32_t(&tags)[2] = kFolderTags[static_cast<int>(folder)];
  store.GetProps(tags, MAPI_UNICODE, values);
  const PropValue* entryId = ValueRead(values, 0, tags[0]);
  const PropValue* name = ValueRead(values, 1, PR_DISPLAY_NAME_W);
  return StoreIsChosen(selection, name ? name->text : nullptr) ? entryId : nullptr;
}

Binary MessageEntryId::Get() const {
  if (!copy_.empty()) return {static_cast<uint32_t>(copy_.size()), copy_.data()};
  if (ownValue_.Count() == 1) return ownValue_[0].binary;
  if (row_.Count() == 1 && !row_.Row(0).empty()) return row_.Row(0)[0].binary;
  return {};
}

void StoreWalk(StoreSelection selection, const FolderScanner& folderScan, const MessageQuery& query) {
  ComLibrary com;
  ComLibrary::Initialize(nullptr, kCoInitMultithreaded, com);  // its result is not looked at
  MapiLibrary library;
  if (!Succeeded(MapiLibrary::Initialize(nullptr, library))) return;  // COM is stopped on the way out
  MapiSession session;
  if (!Succeeded(MapiSession::LogonEx(0, nullptr, nullptr, 0, session))) return;
  {
    MapiTable stores;
    if (Succeeded(session.GetMsgStoresTable(MAPI_UNICODE, stores))) {
      ForEachStore(session, stores, [&](MsgStore& store) {
        PropValueArray folderValues[kFolderKindCount];
        for (int kind = 0; kind < kFolderKindCount; ++kind) {
          const auto folder = static_cast<FolderKind>(kind);
          if (const PropValue* entryId = ChosenFolderEntryId(store, folder, selection, folderValues[kind]))
            folderScan(store, entryId->binary, folder, query);
        }
      });  // the five value arrays are freed before their store is released
    }      // the last row set is freed, then the stores table is released
  }
  session.Logoff(0, 0, 0);
  session = MapiSession();
  library = MapiLibrary();
}  // COM is stopped last

void FolderScan(MsgStore& store, const Binary& folderEntryId, FolderKind folder, const int32_t& count, int32_t limit,
                const MessageTest& test, const MessageQuery& query) {
  MapiSession scan;
  if (!Succeeded(MapiSession::LogonEx(0, nullptr, nullptr, 0, scan))) return;  // nothing could be opened
  {
    MapiFolder contentsOf;
    MapiTable contents;
    RowSet rows;
    if (Succeeded(store.OpenEntry(folderEntryId, nullptr, 0, contentsOf)) &&
        Succeeded(contentsOf.GetContentsTable(0, contents)) && Succeeded(contents.SetColumns(kEntryIdColumn, 0))) {
      ReadNextRow(contents, rows);
      while (rows.Count() == 1 && count < limit) {
        const auto row = rows.Row(0);
        if (row.empty() || row[0].tag != PR_ENTRYID) break;
        MapiMessage message;
        if (Succeeded(scan.OpenEntry(row[0].binary, nullptr, MAPI_BEST_ACCESS, message))) {
          PropValueArray own;
          MessageEntryId entryId;
          if (Succeeded(message.GetProps(kEntryIdColumn, MAPI_UNICODE, own)) && ValueRead(own, 0, PR_ENTRYID))
            entryId = MessageEntryId(std::move(own));
          else
            entryId = MessageEntryId(std::move(rows));  // the row's entry id stands for the message's
          const ScanStep step = test(message, entryId, folder, query);
          message = MapiMessage();
          if (step == ScanStep::EndFolder) break;
        }  // the entry id is freed here unless the test kept it
        ReadNextRow(contents, rows);
      }
    }
  }  // the last row set is freed, then the contents table and the folder are released
  scan.Logoff(0, 0, 0);
}

namespace {

// Opens the folder through `store`, sets its contents table's columns and
// hands each row to `visit`, in the table's order, while `count` is below
// `limit`. A row read that answers busy is repeated once.
template <typename Visit>
void EachContentsRow(MsgStore& store, const Binary& folderEntryId, std::span<const uint32_t> columns,
                     const int32_t& count, int32_t limit, Visit&& visit) {
  MapiFolder folder;
  MapiTable contents;
  if (!Succeeded(store.OpenEntry(folderEntryId, nullptr, 0, folder)) ||
      !Succeeded(folder.GetContentsTable(0, contents)) || !Succeeded(contents.SetColumns(columns, 0)))
    return;
  while (count < limit) {
    std::span<const PropValue> row;
    if (contents.ReadRow(row) == MAPI_E_BUSY) contents.ReadRow(row);
    if (row.empty() || row[0].tag != PR_ENTRYID) break;
    visit(row);
  }
}  // the contents table, then the folder, are released

}  // namespace

void FolderRowScan(MsgStore& store, const Binary& folderEntryId, std::span<const uint32_t> columns,
                   const int32_t& count, int32_t limit, const RowTest& test, const MessageQuery& query) {
  EachContentsRow(store, folderEntryId, columns, count, limit,
                  [&](std::span<const PropValue> row) { test(row, query); });
}

MapiMessage* RowMessage::Open() {
  if (!tried_) {
    tried_ = true;
    if (!Succeeded(session_.OpenEntry(entryId_, nullptr, MAPI_BEST_ACCESS, message_))) message_ = MapiMessage();
  }
  return message_.IsOpen() ? &message_ : nullptr;
}

void FolderRowMessageScan(MsgStore& store, const Binary& folderEntryId, FolderKind folder,
                          std::span<const uint32_t> columns, const int32_t& count, int32_t limit,
                          const RowMessageTest& test, const MessageQuery& query) {
  MapiSession scan;
  if (!Succeeded(MapiSession::LogonEx(0, nullptr, nullptr, 0, scan))) return;  // nothing could be opened
  EachContentsRow(store, folderEntryId, columns, count, limit, [&](std::span<const PropValue> row) {
    RowMessage message(scan, row[0].binary);
    test(row, message, folder, query);
  });  // each row's message is released before the next row is read
  scan.Logoff(0, 0, 0);
}
