#include "host/store/messages/message_schema.h"

namespace host {

namespace {

// IF NOT EXISTS lets this run on a store that already has the tables, which then keep their
// columns and rows. SQLite counts NULLs as distinct in a UNIQUE constraint, so a store can hold
// many folders without a kind but only one of each standard kind.
constexpr std::string_view kSchemaSql = R"sql(
CREATE TABLE IF NOT EXISTS msg_stores (
  id INTEGER PRIMARY KEY,
  display_name TEXT,
  unopenable INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS msg_folders (
  id INTEGER PRIMARY KEY,
  store_id INTEGER NOT NULL REFERENCES msg_stores(id),
  name TEXT NOT NULL,
  kind INTEGER CHECK (kind BETWEEN 0 AND 4),
  UNIQUE (store_id, kind),
  UNIQUE (store_id, name));
CREATE TABLE IF NOT EXISTS msg_messages (
  id INTEGER PRIMARY KEY,
  folder_id INTEGER NOT NULL REFERENCES msg_folders(id),
  subject TEXT,
  sender TEXT,
  sender_name TEXT,
  delivered INTEGER,
  flags INTEGER,
  mime BLOB,
  body BLOB,
  unopenable INTEGER NOT NULL DEFAULT 0,
  no_entry_id INTEGER NOT NULL DEFAULT 0,
  busy INTEGER NOT NULL DEFAULT 0,
  mime_unavailable INTEGER NOT NULL DEFAULT 0,
  body_unavailable INTEGER NOT NULL DEFAULT 0,
  recipient_table_unavailable INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS msg_messages_by_folder ON msg_messages (folder_id, id);
CREATE TABLE IF NOT EXISTS msg_recipients (
  id INTEGER PRIMARY KEY,
  message_id INTEGER NOT NULL REFERENCES msg_messages(id),
  name TEXT,
  address TEXT);
CREATE INDEX IF NOT EXISTS msg_recipients_by_message ON msg_recipients (message_id, id);
CREATE TABLE IF NOT EXISTS msg_attachments (
  id INTEGER PRIMARY KEY,
  message_id INTEGER NOT NULL REFERENCES msg_messages(id),
  number INTEGER NOT NULL,
  name TEXT,
  data BLOB NOT NULL,
  UNIQUE (message_id, number));
CREATE TABLE IF NOT EXISTS call_log (
  position INTEGER PRIMARY KEY,
  start_time INTEGER NOT NULL,
  end_time INTEGER NOT NULL,
  direction INTEGER NOT NULL,
  number TEXT,
  name TEXT,
  name_type TEXT,
  note TEXT);
)sql";

// Keeps an unset text apart from an empty one: only the unset one becomes NULL.
void BindText(Statement& statement, int index, const std::optional<std::u16string>& text) {
  if (text)
    statement.Bind(index, std::u16string_view(*text));
  else
    statement.BindNull(index);
}

// File times are stored as SQLite's signed 64-bit integers; every time a
// fixture can give fits.
int64_t StoredTime(const FileTime& time) { return static_cast<int64_t>(time.ticks & 0x7FFFFFFFFFFFFFFFull); }

// Binds bytes as a BLOB; an empty one stays a zero-length BLOB, not NULL.
void BindBytes(Statement& statement, int index, const void* data, std::size_t size) {
  // An empty container may give a null data pointer, which SQLite would bind as NULL; this byte
  // lends the empty span a real address. Without it the NOT NULL data column could refuse an empty
  // attachment.
  static constexpr std::byte kNothing{0};
  statement.BindBlob(index, size == 0 ? std::span<const std::byte>(&kNothing, 0)
                                      : std::span<const std::byte>(static_cast<const std::byte*>(data), size));
}

}  // namespace

// The match is exact and case-sensitive, and the index in the name list is the kind: "Drafts"
// gives 2, "drafts" gives nothing.
std::optional<int> StandardFolderKind(std::string_view name) {
  for (int kind = 0; kind < kStandardFolderCount; ++kind)
    if (kStandardFolderNames[kind] == name) return kind;
  return std::nullopt;
}

bool WriteMessageStoreSchema(Database& store, std::string& error) {
  if (store.Execute(kSchemaSql)) return true;
  error = "store.db: cannot create the message store tables: " + store.LastError();
  return false;
}

MessageStoreWriter::MessageStoreWriter(Database& store)
    : store_(store),
      insertStore_(store.Prepare("INSERT INTO msg_stores (display_name, unopenable) VALUES (?1, ?2)")),
      insertFolder_(store.Prepare("INSERT INTO msg_folders (store_id, name, kind) VALUES (?1, ?2, ?3)")),
      insertMessage_(store.Prepare(
          "INSERT INTO msg_messages (folder_id, subject, sender, sender_name, delivered, flags, mime, body, "
          "unopenable, no_entry_id, busy, mime_unavailable, body_unavailable, recipient_table_unavailable, id) "
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)")),
      insertRecipient_(store.Prepare("INSERT INTO msg_recipients (message_id, name, address) VALUES (?1, ?2, ?3)")),
      insertAttachment_(
          store.Prepare("INSERT INTO msg_attachments (message_id, number, name, data) VALUES (?1, ?2, ?3, ?4)")),
      insertCall_(store.Prepare(
          "INSERT INTO call_log (position, start_time, end_time, direction, number, name, name_type, note) "
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")) {}

bool MessageStoreWriter::Fail(std::string_view what, std::string& error) {
  error = "store.db: cannot add " + std::string(what) + ": " + store_.LastError();
  return false;
}

// Returning nullopt_t lets an Add method set the error and return its empty result in one
// statement.
std::nullopt_t MessageStoreWriter::NoRow(std::string_view what, std::string& error) {
  Fail(what, error);
  return std::nullopt;
}

std::optional<int64_t> MessageStoreWriter::AddStore(const StoreRecord& store, std::string& error) {
  if (!insertStore_.IsValid()) return NoRow("a message store", error);
  // SQLite refuses new bindings on a statement that has been stepped and not reset, so each reuse
  // starts with a reset.
  insertStore_.Reset();
  BindText(insertStore_, 1, store.displayName);
  insertStore_.Bind(2, static_cast<int64_t>(store.unopenable));
  if (!insertStore_.Run()) return NoRow("a message store", error);
  return store_.LastInsertRowId();
}

// The table's constraints do the checking: a name or kind the store already has, or a kind outside
// 0 to 4, makes the insert fail.
std::optional<int64_t> MessageStoreWriter::AddFolder(int64_t storeId, std::u16string_view name,
                                                     std::optional<int> kind, std::string& error) {
  if (!insertFolder_.IsValid()) return NoRow("a folder", error);
  insertFolder_.Reset();
  insertFolder_.Bind(1, storeId).Bind(2, name);
  if (kind)
    insertFolder_.Bind(3, static_cast<int64_t>(*kind));
  else
    insertFolder_.BindNull(3);
  if (!insertFolder_.Run()) return NoRow("a folder", error);
  return store_.LastInsertRowId();
}

std::optional<int64_t> MessageStoreWriter::AddMessage(int64_t folderId, const MessageRecord& message,
                                                      std::span<const RecipientRecord> recipients,
                                                      std::span<const AttachmentRecord> attachments,
                                                      std::string& error) {
  return InsertMessage(std::nullopt, folderId, message, recipients, attachments, error);
}

std::optional<bool> MessageStoreWriter::ReplaceMessage(int64_t id, const MessageRecord& message,
                                                       std::span<const RecipientRecord> recipients,
                                                       std::span<const AttachmentRecord> attachments,
                                                       std::string& error) {
  Statement folder = store_.Prepare("SELECT folder_id FROM msg_messages WHERE id = ?1");
  if (!folder.IsValid()) return NoRow("a message", error);
  folder.Bind(1, id);
  const Statement::StepResult step = folder.Step();
  if (step == Statement::StepResult::Done) return false;
  if (step != Statement::StepResult::Row) return NoRow("a message", error);
  const int64_t folderId = folder.ColumnInt(0);
  for (const char* sql : {"DELETE FROM msg_recipients WHERE message_id = ?1",
                          "DELETE FROM msg_attachments WHERE message_id = ?1", "DELETE FROM msg_messages WHERE id = ?1"}) {
    Statement remove = store_.Prepare(sql);
    if (!remove.IsValid() || !remove.Bind(1, id).Run()) return NoRow("a message", error);
  }
  if (!InsertMessage(id, folderId, message, recipients, attachments, error)) return std::nullopt;
  return true;
}

std::optional<int64_t> MessageStoreWriter::InsertMessage(std::optional<int64_t> id, int64_t folderId,
                                                         const MessageRecord& message,
                                                         std::span<const RecipientRecord> recipients,
                                                         std::span<const AttachmentRecord> attachments,
                                                         std::string& error) {
  if (!insertMessage_.IsValid() || !insertRecipient_.IsValid() || !insertAttachment_.IsValid())
    return NoRow("a message", error);
  Statement& m = insertMessage_;
  m.Reset();
  m.Bind(1, folderId);
  BindText(m, 2, message.subject);
  BindText(m, 3, message.sender);
  BindText(m, 4, message.senderName);
  if (message.delivered)
    m.Bind(5, StoredTime(*message.delivered));
  else
    m.BindNull(5);
  if (message.flags)
    m.Bind(6, static_cast<int64_t>(*message.flags));
  else
    m.BindNull(6);
  if (message.mime)
    BindBytes(m, 7, message.mime->data(), message.mime->size());
  else
    m.BindNull(7);
  if (message.body) {
    // UTF-16LE, as the body stream hands it out.
    std::vector<uint8_t> bytes;
    bytes.reserve(message.body->size() * 2);
    for (char16_t unit : *message.body) {
      bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
      bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    BindBytes(m, 8, bytes.data(), bytes.size());
  } else {
    m.BindNull(8);
  }
  m.Bind(9, static_cast<int64_t>(message.unopenable));
  m.Bind(10, static_cast<int64_t>(message.noEntryId));
  m.Bind(11, static_cast<int64_t>(message.busy));
  m.Bind(12, static_cast<int64_t>(message.mimeUnavailable));
  m.Bind(13, static_cast<int64_t>(message.bodyUnavailable));
  m.Bind(14, static_cast<int64_t>(message.recipientTableUnavailable));
  if (id)
    m.Bind(15, *id);
  else
    m.BindNull(15);
  if (!m.Run()) return NoRow("a message", error);
  const int64_t messageId = store_.LastInsertRowId();

  for (const auto& recipient : recipients) {
    insertRecipient_.Reset();
    insertRecipient_.Bind(1, messageId);
    BindText(insertRecipient_, 2, recipient.name);
    BindText(insertRecipient_, 3, recipient.address);
    if (!insertRecipient_.Run()) return NoRow("a recipient", error);
  }
  int64_t number = 0;
  for (const auto& attachment : attachments) {
    insertAttachment_.Reset();
    insertAttachment_.Bind(1, messageId).Bind(2, number++);
    BindText(insertAttachment_, 3, attachment.name);
    BindBytes(insertAttachment_, 4, attachment.data.data(), attachment.data.size());
    if (!insertAttachment_.Run()) return NoRow("an attachment", error);
  }
  return messageId;
}

bool MessageStoreWriter::AddCall(const CallRecord& call, std::string& error) {
  if (!insertCall_.IsValid()) return Fail("a call", error);
  // Asks the table only once: an empty one makes max NULL and coalesce gives 0, while a highest
  // position of 6 gives 7. Later calls count on from there, so nothing else may add calls while
  // this writer is in use.
  if (nextCallPosition_ < 0) {
    Statement next = store_.Prepare("SELECT coalesce(max(position) + 1, 0) FROM call_log");
    if (!next.IsValid() || next.Step() != Statement::StepResult::Row) return Fail("a call", error);
    nextCallPosition_ = next.ColumnInt(0);
  }
  Statement& c = insertCall_;
  c.Reset();
  c.Bind(1, nextCallPosition_);
  c.Bind(2, StoredTime(call.start));
  c.Bind(3, StoredTime(call.end));
  c.Bind(4, static_cast<int64_t>(call.direction));
  BindText(c, 5, call.number);
  BindText(c, 6, call.name);
  BindText(c, 7, call.nameType);
  BindText(c, 8, call.note);
  if (!c.Run()) return Fail("a call", error);
  // Advances only after a successful insert, so a failed call leaves no gap. The call log reader
  // depends on that: it looks entries up by position and bounds them by the row count.
  ++nextCallPosition_;
  return true;
}

}  // namespace host
