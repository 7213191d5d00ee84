// The library and its sessions: logons, the stores table and the stores and
// messages a session opens.

#include "host/store/messages/message_schema.h"
#include "host/store/messages/message_store_internal.h"

namespace platform {

namespace {

constexpr uint32_t kFolderTags[host::kStandardFolderCount] = {PR_CE_IPM_INBOX_ENTRYID, PR_IPM_OUTBOX_ENTRYID,
                                                              PR_CE_IPM_DRAFTS_ENTRYID, PR_IPM_SENTMAIL_ENTRYID,
                                                              PR_IPM_WASTEBASKET_ENTRYID};

}  // namespace

struct MapiLibraryState {
  [[no_unique_address]] host::MessagingLiveCount<&host::MessagingCounters::libraryStarts> counted;
};

MapiLibrary::MapiLibrary() = default;
MapiLibrary::MapiLibrary(MapiLibrary&&) noexcept = default;
MapiLibrary& MapiLibrary::operator=(MapiLibrary&&) noexcept = default;
MapiLibrary::~MapiLibrary() = default;

HResult MapiLibrary::Initialize(const void* /*parameters*/, MapiLibrary& library) {
  library = MapiLibrary();
  if (!MessagingIsAvailable()) return kResultFailed;
  library.state_ = std::make_unique<MapiLibraryState>();
  return kResultOk;
}

struct MapiSessionState {
  [[no_unique_address]] host::MessagingLiveCount<&host::MessagingCounters::sessions> counted;
  Connection connection;  // null once logged off
  bool loggedOn = false;

  ~MapiSessionState() {
    if (loggedOn) --Counters().loggedOn;
  }
};

MapiSession::MapiSession() = default;
MapiSession::MapiSession(MapiSession&&) noexcept = default;
MapiSession& MapiSession::operator=(MapiSession&&) noexcept = default;
MapiSession::~MapiSession() = default;

HResult MapiSession::LogonEx(intptr_t /*ownerWindow*/, const char16_t* /*profileName*/, const char16_t* /*password*/,
                             uint32_t /*flags*/, MapiSession& session) {
  session = MapiSession();
  if (Counters().libraryStarts == 0) return kMapiErrorNotInitialized;
  auto& faults = Faults();
  if (faults.logon) return kResultFailed;
  if (faults.logonsBeforeFailure == 0) return kResultFailed;
  Connection connection = SharedConnection();
  if (!connection) return kResultFailed;
  if (faults.logonsBeforeFailure > 0) --faults.logonsBeforeFailure;
  auto state = std::make_unique<MapiSessionState>();
  state->connection = std::move(connection);
  state->loggedOn = true;
  ++Counters().loggedOn;
  ++Counters().logons;
  session.state_ = std::move(state);
  return kResultOk;
}

HResult MapiSession::Logoff(intptr_t /*ownerWindow*/, uint32_t /*flags*/, uint32_t /*reserved*/) {
  if (!state_ || !state_->loggedOn) return kResultFailed;
  state_->loggedOn = false;
  state_->connection.reset();
  --Counters().loggedOn;
  return kResultOk;
}

HResult MapiSession::GetMsgStoresTable(uint32_t /*flags*/, MapiTable& table) {
  table = MapiTable();
  if (!state_ || !state_->loggedOn || Faults().storesTable) return kResultFailed;
  auto stores = std::make_unique<MapiTableState>();
  stores->columns = {PR_ENTRYID, PR_DISPLAY_NAME_W};
  const bool listed = EachRow(state_->connection->listStores, [&](const host::Statement& row) {
    PropertyBag& bag = stores->rows.emplace_back().bag;
    bag.SetEntryId(PR_ENTRYID, host::MakeEntryId(host::EntryKind::Store, row.ColumnInt(0)));
    bag.SetText(PR_DISPLAY_NAME_W, TextColumn(row, 1));
  });
  if (!listed) return kResultFailed;
  MapiTableState::Attach(table, std::move(stores));
  return kResultOk;
}

HResult MapiSession::OpenMsgStore(intptr_t /*ownerWindow*/, const Binary& entryId, const Guid* /*interfaceId*/,
                                  uint32_t /*flags*/, MsgStore& store) {
  store = MsgStore();
  if (!state_ || !state_->loggedOn) return kResultFailed;
  const auto storeId = host::EntryIdRow(entryId.Span(), host::EntryKind::Store);
  if (!storeId) return kMapiErrorInvalidEntryId;
  StoreConnection& connection = *state_->connection;
  auto state = std::make_unique<StoreState>();
  bool found = false, unopenable = false;
  connection.readStore.Bind(1, *storeId);
  if (!EachRow(connection.readStore, [&](const host::Statement& row) {
        found = true;
        unopenable = row.ColumnInt(1) != 0;
        state->props.SetText(PR_DISPLAY_NAME_W, TextColumn(row, 0));
      }))
    return kResultFailed;
  if (!found) return kMapiErrorNotFound;
  if (unopenable) return kMapiErrorNoAccess;
  state->props.SetEntryId(PR_ENTRYID, host::MakeEntryId(host::EntryKind::Store, *storeId));
  connection.storeFolders.Bind(1, *storeId);
  if (!EachRow(connection.storeFolders, [&](const host::Statement& row) {
        const int64_t kind = row.ColumnInt(1);
        if (kind >= 0 && kind < host::kStandardFolderCount)
          state->props.SetEntryId(kFolderTags[kind], host::MakeEntryId(host::EntryKind::Folder, row.ColumnInt(0)));
      }))
    return kResultFailed;
  state->storeId = *storeId;
  state->connection = state_->connection;
  MapiPropState::Attach(store, std::move(state));
  ++Counters().storeOpens;
  return kResultOk;
}

HResult MapiSession::OpenEntry(const Binary& entryId, const Guid* /*interfaceId*/, uint32_t /*flags*/,
                               MapiMessage& message) {
  message = MapiMessage();
  if (!state_ || !state_->loggedOn) return kResultFailed;
  const auto messageId = host::EntryIdRow(entryId.Span(), host::EntryKind::Message);
  if (!messageId) return kMapiErrorInvalidEntryId;
  std::unique_ptr<MessageState> state;
  bool unopenable = false;
  const auto read = [&](const host::Statement& row) {
    state = std::make_unique<MessageState>();
    PropertyBag& props = state->props;
    props.Reserve(kMessagePropertyCount);
    if (row.ColumnInt(8) == 0) props.SetEntryId(PR_ENTRYID, host::MakeEntryId(host::EntryKind::Message, *messageId));
    if (!row.IsNull(3)) props.Set(PR_MESSAGE_DELIVERY_TIME, FileTime{static_cast<uint64_t>(row.ColumnInt(3))});
    if (!row.IsNull(4)) props.Set(PR_MESSAGE_FLAGS, static_cast<int32_t>(row.ColumnInt(4)));
    state->hasMime = row.ColumnInt(5) != 0;
    state->hasBody = row.ColumnInt(6) != 0;
    unopenable = row.ColumnInt(7) != 0;
    state->mimeUnavailable = row.ColumnInt(9) != 0;
    state->bodyUnavailable = row.ColumnInt(10) != 0;
    state->recipientTableUnavailable = row.ColumnInt(11) != 0;
  };
  StoreConnection& connection = *state_->connection;
  if (const host::Statement* row = connection.walk.StandOn(*messageId)) {
    read(*row);
  } else {
    connection.readMessage.Bind(1, *messageId);
    if (!EachRow(connection.readMessage, read)) return kResultFailed;
  }
  if (!state) return kMapiErrorNotFound;
  if (unopenable) return kMapiErrorNoAccess;
  state->messageId = *messageId;
  state->connection = state_->connection;
  MapiPropState::Attach(message, std::move(state));
  ++Counters().messageOpens;
  return kResultOk;
}

namespace message_store_internal {

// The texts come from the walk's statement while it still stands on the
// message's row, which it does right after the opening, else from a lookup.
void MessageState::ReadTexts() {
  textsRead = true;
  const auto read = [&](const host::Statement& row) {
    props.SetText(PR_SUBJECT_W, TextColumn(row, 0));
    props.SetText(PR_SENDER_EMAIL_ADDRESS_W, TextColumn(row, 1));
    props.SetText(PR_SENDER_NAME_W, TextColumn(row, 2));
  };
  StoreConnection& store = *connection;
  if (store.walk.folder >= 0 && store.walk.standsOn == messageId) return read(store.walk.rows);
  store.readMessage.Bind(1, messageId);
  EachRow(store.readMessage, read);
}

}  // namespace message_store_internal

}  // namespace platform
