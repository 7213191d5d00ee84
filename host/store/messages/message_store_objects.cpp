// Objects with properties, folders, messages and attachments: what they read
// from store.db and the tables and objects they open.

#include "host/store/messages/message_store_internal.h"

namespace platform {

// Answers property requests on store objects and opens folders, tables and attachments from
// store.db. The opening calls first empty their output, then find the state behind the object,
// bind its row id to a statement, and attach a new state only when everything has succeeded, so a
// failure leaves the output empty. Property requests go to the state's virtual methods, which
// messages and attachments override. Recipient and attachment tables are read whole into property
// bags, while a contents table goes on reading rows as it is used.
MapiProp::MapiProp() = default;
MapiProp::MapiProp(MapiProp&&) noexcept = default;
MapiProp& MapiProp::operator=(MapiProp&&) noexcept = default;
MapiProp::~MapiProp() = default;

HResult MapiProp::GetProps(std::span<const uint32_t> tags, uint32_t /*flags*/, PropValueArray& values) {
  values = PropValueArray();
  if (!state_) return kResultFailed;
  return state_->GetProps(tags, values);
}

HResult MapiProp::OpenProperty(uint32_t tag, const Guid& interfaceId, uint32_t /*interfaceOptions*/, uint32_t flags,
                               Stream& stream) {
  stream = Stream();
  if (!state_) return kResultFailed;
  if (interfaceId != IID_IStream) return kMapiErrorInvalidParameter;
  return state_->OpenStream(tag, flags, stream);
}

// Asks Props() directly instead of the virtual GetProps, so the messageGetProps fault has no
// effect here. The tag has to match exactly, and an absent one gives kMapiErrorNotFound.
HResult HrGetOneProp(MapiProp& object, uint32_t tag, PropValueArray& value) {
  value = PropValueArray();
  MapiPropState* state = MapiPropState::Of<MapiPropState>(object);
  if (!state) return kResultFailed;
  const PropertyBag& props = state->Props();
  if (!props.Find(tag)) return kMapiErrorNotFound;
  const uint32_t tags[] = {tag};
  return ValuesOf(props, tags, value);
}

// ---- Folders

struct MapiFolderState {
  [[no_unique_address]] host::MessagingLiveCount<&host::MessagingCounters::folders> counted;
  // Keeps the connection open while the folder lives, since SharedConnection itself holds only a
  // weak reference.
  Connection connection;
  int64_t folderId = 0;

  static void Attach(MapiFolder& folder, std::unique_ptr<MapiFolderState> state) { folder.state_ = std::move(state); }
};

MapiFolder::MapiFolder() = default;
MapiFolder::MapiFolder(MapiFolder&&) noexcept = default;
MapiFolder& MapiFolder::operator=(MapiFolder&&) noexcept = default;
MapiFolder::~MapiFolder() = default;

HResult MsgStore::OpenEntry(const Binary& entryId, const Guid* /*interfaceId*/, uint32_t /*flags*/,
                            MapiFolder& folder) {
  folder = MapiFolder();
  StoreState* store = MapiPropState::Of<StoreState>(*this);
  if (!store) return kResultFailed;
  const auto folderId = host::EntryIdRow(entryId.Span(), host::EntryKind::Folder);
  if (!folderId) return kMapiErrorInvalidEntryId;
  host::Statement& read = store->connection->readFolder;
  read.Bind(1, *folderId);
  // Stays empty when no row comes back, and an empty optional differs from every number. One
  // comparison thus covers both cases: through store 1, a folder owned by store 2 and a folder
  // that does not exist are equally not found.
  std::optional<int64_t> owner;
  if (!EachRow(read, [&](const host::Statement& row) { owner = row.ColumnInt(0); })) return kResultFailed;
  if (owner != store->storeId) return kMapiErrorNotFound;  // a folder of another store, or none
  auto state = std::make_unique<MapiFolderState>();
  state->connection = store->connection;
  state->folderId = *folderId;
  MapiFolderState::Attach(folder, std::move(state));
  return kResultOk;
}

HResult MapiFolder::GetContentsTable(uint32_t /*flags*/, MapiTable& table) {
  table = MapiTable();
  if (!state_ || Faults().contentsTable) return kResultFailed;
  StoreConnection& connection = *state_->connection;
  auto contents = std::make_unique<MapiTableState>();
  contents->columns = {PR_ENTRYID};
  // The table keeps this statement between reads, so it cannot be one that other calls bind and
  // reset.
  host::Statement list = connection.database.Prepare(connection.contentsSql);
  if (!list.IsValid()) return kResultFailed;
  list.Bind(1, state_->folderId);
  contents->contents = std::make_unique<ContentsRows>(std::move(list));
  // An empty folder is no failure: its first step ends with Done, which leaves Failed() false and
  // gives a table without rows.
  if (contents->contents->Failed()) return kResultFailed;
  contents->walkConnection = state_->connection;
  // The token names the walk's owner. If table 2 starts a walk while table 1 lives, the owner
  // becomes 2 and EndWalk(1) does nothing, so table 1 cannot end the newer walk.
  contents->walkToken = ++connection.tablesHandedOut;
  // Comes after the last check that can fail, because it ends any walk already under way; a failed
  // call leaves that one as it was.
  connection.StartWalk(state_->folderId, contents->walkToken);
  MapiTableState::Attach(table, std::move(contents));
  return kResultOk;
}

// ---- Messages and attachments

HResult MapiMessage::GetRecipientTable(uint32_t /*flags*/, MapiTable& table) {
  table = MapiTable();
  MessageState* message = MapiPropState::Of<MessageState>(*this);
  if (!message || message->recipientTableUnavailable) return kResultFailed;
  auto recipients = std::make_unique<MapiTableState>();
  recipients->columns = {PR_DISPLAY_NAME_W, PR_EMAIL_ADDRESS_W};
  host::Statement& list = message->connection->listRecipients;
  list.Bind(1, message->messageId);
  // Copying every row out lets the shared statement be reset for the next message. A NULL name or
  // address is left out of the bag, but its row stays in the table.
  const bool listed = EachRow(list, [&](const host::Statement& row) {
    PropertyBag& bag = recipients->rows.emplace_back().bag;
    bag.SetText(PR_DISPLAY_NAME_W, TextColumn(row, 0));
    bag.SetText(PR_EMAIL_ADDRESS_W, TextColumn(row, 1));
  });
  if (!listed) return kResultFailed;
  MapiTableState::Attach(table, std::move(recipients));
  return kResultOk;
}

HResult MapiMessage::GetAttachmentTable(uint32_t /*flags*/, MapiTable& table) {
  table = MapiTable();
  MessageState* message = MapiPropState::Of<MessageState>(*this);
  if (!message) return kResultFailed;
  auto attachments = std::make_unique<MapiTableState>();
  attachments->columns = {kPropAttachNumber, PR_ATTACH_FILENAME_W};
  host::Statement& list = message->connection->listAttachments;
  list.Bind(1, message->messageId);
  const bool listed = EachRow(list, [&](const host::Statement& row) {
    PropertyBag& bag = attachments->rows.emplace_back().bag;
    bag.Set(kPropAttachNumber, static_cast<int32_t>(row.ColumnInt(0)));
    bag.SetText(PR_ATTACH_FILENAME_W, TextColumn(row, 1));
  });
  // Rows gathered before a failed step are dropped, not handed out as a shorter list.
  if (!listed) return kResultFailed;
  MapiTableState::Attach(table, std::move(attachments));
  return kResultOk;
}

HResult MapiMessage::OpenAttach(uint32_t attachmentNumber, const Guid* /*interfaceId*/, uint32_t /*flags*/,
                                MapiAttach& attachment) {
  attachment = MapiAttach();
  MessageState* message = MapiPropState::Of<MessageState>(*this);
  if (!message) return kResultFailed;
  host::Statement& read = message->connection->readAttachment;
  read.Bind(1, message->messageId).Bind(2, static_cast<int64_t>(attachmentNumber));
  std::unique_ptr<AttachState> state;
  // True means only that the statement ran to its end, even without a row; an unknown attachment
  // number shows as a state that is still null.
  const bool found = EachRow(read, [&](const host::Statement& row) {
    state = std::make_unique<AttachState>();
    // The contents are not read here: AttachState opens its stream over them by this row id.
    state->rowId = row.ColumnInt(0);
    state->props.Set(kPropAttachNumber, static_cast<int32_t>(attachmentNumber));
    state->props.SetText(PR_ATTACH_FILENAME_W, TextColumn(row, 1));
  });
  if (!found) return kResultFailed;
  if (!state) return kMapiErrorNotFound;
  state->connection = message->connection;
  MapiPropState::Attach(attachment, std::move(state));
  return kResultOk;
}

}  // namespace platform
