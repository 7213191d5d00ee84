// The messaging library over the current device's store.db.
//
// Contents:
//   counters and faults
//   the shared connection (store.db read-only, every statement prepared once)
//   property bags, value arrays and row sets
//   tables, streams, stores, folders, messages, attachments
//   the library and sessions
//
// Every logon is a session of its own, but all sessions (and everything they
// hand out) share one read-only connection to store.db while any of them
// lives, with its statements prepared once: a walk over the stores prepares
// each statement once, not once per folder or message. A folder's contents
// table has a statement of its own, read row by row as the table is read;
// its columns may be the messages' small properties, texts handed out where
// SQLite holds them. While a folder's contents table lives, its messages are
// also walked by one statement in id order: opening the message after the last one opened is one step of it,
// any other message one lookup by key; either reads its small properties.
// Its MIME text, body and attachment contents stay in store.db and are read
// through SQLite's incremental blob access only as far as a stream is read,
// the blob handles being kept and moved from row to row while the walk
// lasts. Nothing is ever
// written: the connection is read-only and query-only, and streams are
// read-only whatever flags they were opened with. device.json "messaging":
// "unavailable" makes the library impossible to start.

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "host/device/device.h"
#include "host/store/common/database.h"
#include "host/store/common/store_text.h"
#include "host/store/messages/blob_pool.h"
#include "host/store/common/table_columns.h"
#include "host/store/messages/entry_id.h"
#include "host/store/messages/message_schema.h"
#include "host/store/messages/messaging_counters.h"
#include "platform/messaging.h"

namespace host {

MessagingCounters& MessagingStoreCounters() {
  static MessagingCounters counters;
  return counters;
}

MessagingFaults& MessagingStoreFaults() {
  static MessagingFaults faults;
  return faults;
}

}  // namespace host

namespace platform {

namespace {

host::MessagingCounters& Counters() { return host::MessagingStoreCounters(); }
host::MessagingFaults& Faults() { return host::MessagingStoreFaults(); }

// Counts one live object of a kind for as long as it exists.
class Counted {
 public:
  explicit Counted(int host::MessagingCounters::*counter) : counter_(counter) { ++(Counters().*counter_); }
  ~Counted() { --(Counters().*counter_); }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;

 private:
  int host::MessagingCounters::*counter_;
};

bool MessagingIsAvailable() {
  if (!host::HasCurrentDevice()) return false;
  return host::CurrentDevice().settings.messagingAvailable;
}

// ---- The shared connection

// The columns a message is read with, by readMessage and by the walk, and
// the most properties they give it.
constexpr int kMessageColumnCount = 12;
constexpr std::size_t kMessagePropertyCount = 6;

// The messages of one folder in id order, read by one statement while the
// contents table that started the walk lives. The statement holds the
// connection's read transaction only as long as the walk.
struct MessageWalk {
  host::Statement rows;  // the message columns, then the id: folder ?1, from the id ?2 on
  int idColumn = 0;
  int64_t folder = -1;   // -1: no walk
  uint64_t owner = 0;    // the contents table that started it
  int64_t standsOn = -1; // the id of the row `rows` stands on; -1 when on none

  void Start(int64_t folderId, uint64_t table) {
    End();
    folder = folderId;
    owner = table;
  }
  void End() {
    Leave();
    folder = -1;
  }

  // The statement on message `id` of the walked folder; null when there is
  // no walk or the message is not in its folder (a lookup decides then).
  const host::Statement* StandOn(int64_t id) {
    if (folder < 0) return nullptr;
    if (standsOn >= 0 && standsOn < id && rows.Step() == host::Statement::StepResult::Row) {
      standsOn = rows.ColumnInt(idColumn);
      if (standsOn == id) return &rows;
    }
    Leave();
    rows.Bind(1, folder).Bind(2, id);
    if (rows.Step() == host::Statement::StepResult::Row && rows.ColumnInt(idColumn) == id) {
      standsOn = id;
      return &rows;
    }
    Leave();
    return nullptr;
  }

 private:
  void Leave() {
    rows.Reset();
    standsOn = -1;
  }
};

struct StoreConnection {
  StoreConnection(std::filesystem::path where, host::Database db)
      : path(std::move(where)), database(std::move(db)), blobs(database.Handle()) {}

  std::filesystem::path path;
  host::Database database;
  // Declared after `database`: finalised before it closes.
  host::Statement listStores;
  host::Statement readStore;
  host::Statement storeFolders;
  host::Statement readFolder;
  std::string contentsSql;  // a contents table's rows: each table prepares its own statement
  host::Statement readMessage;
  host::Statement listRecipients;
  host::Statement listAttachments;
  host::Statement readAttachment;
  MessageWalk walk;
  host::BlobPool blobs;
  uint64_t tablesHandedOut = 0;

  // Starts the walk over `folder` for the contents table `table`.
  void StartWalk(int64_t folder, uint64_t table) {
    walk.Start(folder, table);
    blobs.StartKeeping();
  }
  // Ends the walk when `table` started it.
  void EndWalk(uint64_t table) {
    if (walk.folder < 0 || walk.owner != table) return;
    walk.End();
    blobs.StopKeeping();
  }

  bool Prepare() {
    const host::TableColumns stores(database, "msg_stores");
    const host::TableColumns folders(database, "msg_folders");
    const host::TableColumns messages(database, "msg_messages");
    const host::TableColumns recipients(database, "msg_recipients");
    const host::TableColumns attachments(database, "msg_attachments");
    listStores = database.Prepare("SELECT id, " + stores("display_name") + " FROM msg_stores ORDER BY id");
    readStore =
        database.Prepare("SELECT " + stores.List({"display_name", "unopenable"}) + " FROM msg_stores WHERE id = ?1");
    storeFolders = database.Prepare("SELECT id, " + folders("kind") + " FROM msg_folders WHERE " +
                                    folders("store_id") + " = ?1 AND " + folders("kind") +
                                    " IS NOT NULL ORDER BY " + folders("kind"));
    readFolder = database.Prepare("SELECT " + folders("store_id") + " FROM msg_folders WHERE id = ?1");
    contentsSql = "SELECT id, " + messages.List({"busy", "unopenable", "subject", "sender", "sender_name", "delivered",
                                                 "flags"}) +
                  " FROM msg_messages WHERE " + messages("folder_id") + " = ?1 ORDER BY id";
    const std::string messageColumns =
        messages.List({"subject", "sender", "sender_name", "delivered", "flags"}) + ", typeof(" + messages("mime") +
        ") = 'blob', typeof(" + messages("body") + ") = 'blob', " +
        messages.List({"unopenable", "no_entry_id", "mime_unavailable", "body_unavailable",
                       "recipient_table_unavailable"});
    readMessage = database.Prepare("SELECT " + messageColumns + " FROM msg_messages WHERE id = ?1");
    walk.rows = database.Prepare("SELECT " + messageColumns + ", id FROM msg_messages WHERE " +
                                 messages("folder_id") + " = ?1 AND id >= ?2 ORDER BY id");
    walk.idColumn = kMessageColumnCount;
    listRecipients = database.Prepare("SELECT " + recipients.List({"name", "address"}) +
                                      " FROM msg_recipients WHERE " + recipients("message_id") + " = ?1 ORDER BY id");
    listAttachments = database.Prepare("SELECT " + attachments.List({"number", "name"}) +
                                       " FROM msg_attachments WHERE " + attachments("message_id") + " = ?1 ORDER BY " +
                                       attachments("number"));
    readAttachment = database.Prepare("SELECT id, " + attachments("name") + " FROM msg_attachments WHERE " +
                                      attachments("message_id") + " = ?1 AND " + attachments("number") + " = ?2");
    for (const host::Statement* s : {&listStores, &readStore, &storeFolders, &readFolder, &readMessage,
                                     &walk.rows, &listRecipients, &listAttachments, &readAttachment})
      if (!s->IsValid()) return false;
    return true;
  }
};

using Connection = std::shared_ptr<StoreConnection>;

// The connection every live session shares; opened by the first logon.
Connection SharedConnection() {
  static std::weak_ptr<StoreConnection> shared;
  if (!host::HasCurrentDevice()) return nullptr;
  const auto path = host::CurrentDevice().StorePath();
  if (auto connection = shared.lock(); connection && connection->path == path) return connection;
  auto database = host::Database::Open(path, host::OpenMode::ReadOnly);
  if (!database || !database->Execute("PRAGMA query_only = ON")) return nullptr;
  auto connection = std::make_shared<StoreConnection>(path, std::move(*database));
  if (!connection->Prepare()) return nullptr;
  shared = connection;
  return connection;
}

// Runs `statement` (already bound) to its end, handing each row to `row`;
// false when it fails. The statement is reset for its next use either way.
template <typename Row>
bool EachRow(host::Statement& statement, Row&& row) {
  host::Statement::StepResult step;
  while ((step = statement.Step()) == host::Statement::StepResult::Row) row(statement);
  statement.Reset();
  return step == host::Statement::StepResult::Done;
}

// A stored text is converted from its UTF-8 straight into the string, as
// SQLite would convert it; any other value (a number, a BLOB read as UTF-16)
// goes through SQLite's own conversion.
std::optional<std::u16string> TextColumn(const host::Statement& statement, int column) {
  if (statement.IsNull(column)) return std::nullopt;
  if (!statement.IsText(column)) return std::u16string(statement.ColumnText16(column));
  std::u16string text;
  host::AppendStoreText(statement.ColumnTextBytes(column), text);
  return text;
}

// ---- Property bags: what an object or a table row holds

using StoredValue = std::variant<int32_t, FileTime, std::u16string, std::vector<uint8_t>>;

struct StoredProp {
  uint32_t tag;
  StoredValue value;
};

class PropertyBag {
 public:
  void Set(uint32_t tag, StoredValue value) { props_.push_back({tag, std::move(value)}); }
  void Reserve(std::size_t count) { props_.reserve(count); }
  void SetText(uint32_t tag, std::optional<std::u16string>&& text) {
    if (text) Set(tag, std::move(*text));
  }
  void SetEntryId(uint32_t tag, const host::EntryIdBytes& id) { Set(tag, std::vector<uint8_t>(id.begin(), id.end())); }

  // The value of exactly `tag`; null when the bag has none.
  const StoredValue* Find(uint32_t tag) const {
    for (const auto& prop : props_)
      if (prop.tag == tag) return &prop.value;
    return nullptr;
  }

 private:
  std::vector<StoredProp> props_;
};

// Values with the texts and bytes they point to. The texts and bytes are
// gathered into one buffer each as values are added, and the values point
// into them once all are in (Finish): a value array or row set costs a few
// allocations, however many values it holds.
class OwnedValues {
 public:
  // Appends the value of `tag` from `bag`, or a missing value. True when found.
  bool Add(const PropertyBag& bag, uint32_t tag) {
    const StoredValue* stored = bag.Find(tag);
    PropValue value;
    value.tag = tag;
    if (!stored) {
      value.tag = PropTag(PropId(tag), kPropTypeError);
      value.error = kMapiErrorNotFound;
    } else if (const auto* number = std::get_if<int32_t>(stored)) {
      value.longValue = *number;
    } else if (const auto* time = std::get_if<FileTime>(stored)) {
      value.fileTime = *time;
    } else if (const auto* text = std::get_if<std::u16string>(stored)) {
      pointers_.push_back({values_.size(), Pointer::Text, texts_.size(), 0});
      texts_.append(*text).push_back(u'\0');
    } else if (const auto* bytes = std::get_if<std::vector<uint8_t>>(stored)) {
      value.binary.byteCount = static_cast<uint32_t>(bytes->size());
      pointers_.push_back({values_.size(), Pointer::Bytes, bytes_.size(), 0});
      bytes_.insert(bytes_.end(), bytes->begin(), bytes->end());
    }
    values_.push_back(value);
    return stored != nullptr;
  }

  // Appends a copy of `source`, with its text or bytes.
  void Add(const PropValue& source) {
    PropValue value = source;
    const std::size_t index = values_.size();
    if (PropType(value.tag) == kPropTypeUnicode && source.text) {
      pointers_.push_back({index, Pointer::Text, texts_.size(), 0});
      texts_.append(source.text).push_back(u'\0');
    } else if (PropType(value.tag) == kPropTypeBinary) {
      pointers_.push_back({index, Pointer::Bytes, bytes_.size(), 0});
      bytes_.insert(bytes_.end(), source.binary.bytes, source.binary.bytes + source.binary.byteCount);
    } else if (PropType(value.tag) == kPropTypeString8) {
      pointers_.push_back({index, Pointer::Utf8, bytes_.size(), source.utf8.size()});
      bytes_.insert(bytes_.end(), source.utf8.begin(), source.utf8.end());
    }
    values_.push_back(value);
  }

  // Points the texts and bytes of the values added into their buffers, which
  // no longer grow.
  void Finish() {
    for (const Pointer& pointer : pointers_) {
      PropValue& value = values_[pointer.value];
      if (pointer.kind == Pointer::Text)
        value.text = texts_.data() + pointer.offset;
      else if (pointer.kind == Pointer::Bytes)
        value.binary.bytes = bytes_.data() + pointer.offset;
      else
        value.utf8 = std::span<const unsigned char>(bytes_.data() + pointer.offset, pointer.length);
    }
    pointers_.clear();
  }

  std::span<const PropValue> Values(std::size_t first, std::size_t count) const {
    return std::span<const PropValue>(values_).subspan(first, count);
  }
  std::size_t Size() const { return values_.size(); }
  void Reserve(std::size_t count) { values_.reserve(count); }

 private:
  struct Pointer {
    enum Kind { Text, Bytes, Utf8 };
    std::size_t value;  // which value
    Kind kind;          // which of its members points into a buffer
    std::size_t offset;
    std::size_t length;  // of a UTF-8 text
  };

  std::vector<PropValue> values_;
  std::u16string texts_;        // every text, each with its terminator
  std::vector<uint8_t> bytes_;  // every binary value
  std::vector<Pointer> pointers_;
};

}  // namespace

struct MapiValueBufferState {
  Counted counted{&host::MessagingCounters::valueArrays};
  OwnedValues values;

  static void Attach(PropValueArray& array, std::unique_ptr<MapiValueBufferState> state) {
    state->values.Finish();
    array.state_ = std::move(state);
  }
};

struct MapiRowSetState {
  Counted counted{&host::MessagingCounters::rowSets};
  OwnedValues values;                                   // every row's values, one row after the other
  std::vector<std::pair<std::size_t, std::size_t>> rows;  // first value and count of each row

  static void Attach(RowSet& set, std::unique_ptr<MapiRowSetState> state) {
    state->values.Finish();
    set.state_ = std::move(state);
  }
};

PropValueArray::PropValueArray() = default;
PropValueArray::PropValueArray(PropValueArray&&) noexcept = default;
PropValueArray& PropValueArray::operator=(PropValueArray&&) noexcept = default;
PropValueArray::~PropValueArray() = default;

uint32_t PropValueArray::Count() const { return state_ ? static_cast<uint32_t>(state_->values.Size()) : 0; }

std::span<const PropValue> PropValueArray::Values() const {
  return state_ ? state_->values.Values(0, state_->values.Size()) : std::span<const PropValue>();
}

RowSet::RowSet() = default;
RowSet::RowSet(RowSet&&) noexcept = default;
RowSet& RowSet::operator=(RowSet&&) noexcept = default;
RowSet::~RowSet() = default;

uint32_t RowSet::Count() const { return state_ ? static_cast<uint32_t>(state_->rows.size()) : 0; }

std::span<const PropValue> RowSet::Row(uint32_t index) const {
  if (!state_ || index >= state_->rows.size()) return {};
  const auto [first, count] = state_->rows[index];
  return state_->values.Values(first, count);
}

namespace {

// The values of `tags` from `bag` as a value array; the result tells
// whether every one was found.
HResult ValuesOf(const PropertyBag& bag, std::span<const uint32_t> tags, PropValueArray& values) {
  if (tags.empty()) return kMapiErrorInvalidParameter;
  auto state = std::make_unique<MapiValueBufferState>();
  bool all = true;
  state->values.Reserve(tags.size());
  for (uint32_t tag : tags) all = state->values.Add(bag, tag) && all;
  MapiValueBufferState::Attach(values, std::move(state));
  return all ? kResultOk : kMapiWarningErrorsReturned;
}

// The rows of a folder's contents table, read from store.db as the table is
// read: the table holds the row it hands out and never the folder's entry
// ids. The first row is stepped to when the table is made, which starts the
// statement's read transaction: the rows are the folder's as it was then.
class ContentsRows {
 public:
  explicit ContentsRows(host::Statement rows) : rows_(std::move(rows)) { Step(); }

  bool Failed() const { return failed_; }
  // False once every row has been handed out.
  bool OnRow() const { return onRow_; }
  // The next read after this row answers busy once.
  bool BusyAfter() const { return rows_.ColumnInt(kBusy) != 0; }
  void Step() {
    const auto step = rows_.Step();
    onRow_ = step == host::Statement::StepResult::Row;
    failed_ = !onRow_ && step != host::Statement::StepResult::Done;
  }

  // The values of `columns` for the row stood on, valid until the next Step.
  std::span<const PropValue> Values(std::span<const uint32_t> columns) {
    values_.resize(columns.size());
    texts_.resize(columns.size());
    // Reading a value in another form converts it in the row, after which
    // SQLite no longer tells what it was: the kinds are taken first.
    for (int text = 0; text < kTextColumns; ++text) {
      const int column = kSubject + text;
      kinds_[text] = rows_.StorageOf(column);
    }
    const bool unopenable = rows_.ColumnInt(kUnopenable) != 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const uint32_t tag = columns[i];
      PropValue& value = values_[i];
      value = PropValue{};
      value.tag = tag;
      if (tag == PR_ENTRYID) {
        entryId_ = host::MakeEntryId(host::EntryKind::Message, rows_.ColumnInt(kId));
        value.binary = {static_cast<uint32_t>(entryId_.size()), entryId_.data()};
      } else if (unopenable) {
        Missing(value, kMapiErrorNoAccess);
      } else if (const int column = TextColumnOf(tag); column >= 0) {
        ReadText(value, column, texts_[i]);
      } else if (tag == PR_MESSAGE_DELIVERY_TIME && !rows_.IsNull(kDelivered)) {
        value.fileTime = FileTime{static_cast<uint64_t>(rows_.ColumnInt(kDelivered))};
      } else if (tag == PR_MESSAGE_FLAGS && !rows_.IsNull(kFlags)) {
        value.longValue = static_cast<int32_t>(rows_.ColumnInt(kFlags));
      } else {
        Missing(value, kMapiErrorNotFound);
      }
    }
    return values_;
  }

 private:
  // The columns of ContentsSql's rows.
  static constexpr int kId = 0, kBusy = 1, kUnopenable = 2, kSubject = 3, kSender = 4, kSenderName = 5,
                       kDelivered = 6, kFlags = 7;
  static constexpr int kTextColumns = 3;  // kSubject to kSenderName
  using Kind = host::Statement::Storage;

  // The column of a text property in either type; -1 for any other tag.
  static int TextColumnOf(uint32_t tag) {
    if (PropType(tag) != kPropTypeUnicode && PropType(tag) != kPropTypeString8) return -1;
    switch (PropId(tag)) {
      case PropId(PR_SUBJECT_W): return kSubject;
      case PropId(PR_SENDER_EMAIL_ADDRESS_W): return kSender;
      case PropId(PR_SENDER_NAME_W): return kSenderName;
      default: return -1;
    }
  }

  static void Missing(PropValue& value, HResult error) {
    value.tag = PropTag(PropId(value.tag), kPropTypeError);
    value.error = error;
  }

  // A stored text in the 8-bit type is handed out where it lies; anything
  // else as the message's own value reads, in UTF-16.
  void ReadText(PropValue& value, int column, std::u16string& text) {
    const Kind kind = kinds_[column - kSubject];
    if (kind == Kind::Null) return Missing(value, kMapiErrorNotFound);
    if (kind == Kind::Text && PropType(value.tag) == kPropTypeString8) {
      value.utf8 = rows_.ColumnTextBytes(column);
      return;
    }
    value.tag = PropTag(PropId(value.tag), kPropTypeUnicode);
    text.clear();
    if (kind == Kind::Text)
      host::AppendStoreText(rows_.ColumnTextBytes(column), text);
    else
      text.assign(rows_.ColumnText16(column));
    value.text = text.c_str();
  }

  host::Statement rows_;
  bool onRow_ = false;
  bool failed_ = false;
  std::vector<PropValue> values_;
  std::vector<std::u16string> texts_;  // one per column, reused from row to row
  Kind kinds_[kTextColumns] = {};
  host::EntryIdBytes entryId_{};
};

}  // namespace

// ---- Tables

struct MapiTableState {
  struct TableRow {
    PropertyBag bag;
    bool busyAfter = false;  // the next read after this row answers busy once
  };

  Counted counted{&host::MessagingCounters::tables};
  std::vector<TableRow> rows;
  std::vector<uint32_t> columns;
  std::size_t cursor = 0;
  bool busyPending = false;
  // A folder's contents table reads its rows from the store instead of
  // `rows`; the row handed out last stays until the next read.
  std::unique_ptr<ContentsRows> contents;
  bool stepBeforeRead = false;
  // A folder's contents table: the walk over its messages it started, ended
  // with it.
  Connection walkConnection;
  uint64_t walkToken = 0;

  MapiTableState() = default;
  ~MapiTableState() {
    contents.reset();  // its statement is finalised while the connection is surely open
    if (walkConnection) walkConnection->EndWalk(walkToken);
  }
  MapiTableState(const MapiTableState&) = delete;
  MapiTableState& operator=(const MapiTableState&) = delete;

  static void Attach(MapiTable& table, std::unique_ptr<MapiTableState> state) { table.state_ = std::move(state); }

  // The values of the next row, moving past it; an empty row at the end.
  // Those of a contents table live until the next read.
  std::span<const PropValue> NextRow() {
    if (contents) {
      if (stepBeforeRead) contents->Step();
      stepBeforeRead = false;
      if (!contents->OnRow()) return {};
      stepBeforeRead = true;
      busyPending = contents->BusyAfter();
      ++Counters().contentsRows;
      return contents->Values(columns);
    }
    if (cursor >= rows.size()) return {};
    const TableRow& row = rows[cursor++];
    busyPending = row.busyAfter;
    rowValues = OwnedValues();
    for (uint32_t tag : columns) rowValues.Add(row.bag, tag);
    rowValues.Finish();
    return rowValues.Values(0, rowValues.Size());
  }

  OwnedValues rowValues;  // the row NextRow handed out last, of a table held in `rows`
};

MapiTable::MapiTable() = default;
MapiTable::MapiTable(MapiTable&&) noexcept = default;
MapiTable& MapiTable::operator=(MapiTable&&) noexcept = default;
MapiTable::~MapiTable() = default;

HResult MapiTable::SetColumns(std::span<const uint32_t> tags, uint32_t /*flags*/) {
  if (!state_) return kResultFailed;
  if (tags.empty()) return kMapiErrorInvalidParameter;
  state_->columns.assign(tags.begin(), tags.end());
  return kResultOk;
}

HResult MapiTable::QueryRows(int32_t rowCount, uint32_t /*flags*/, RowSet& rows) {
  rows = RowSet();
  if (!state_) return kResultFailed;
  if (rowCount <= 0) return kMapiErrorInvalidParameter;
  if (state_->busyPending) {
    state_->busyPending = false;
    return MAPI_E_BUSY;
  }
  auto set = std::make_unique<MapiRowSetState>();
  for (int32_t n = 0; n < rowCount; ++n) {
    const std::span<const PropValue> row = state_->NextRow();
    if (row.empty()) break;
    const std::size_t first = set->values.Size();
    for (const PropValue& value : row) set->values.Add(value);
    set->rows.emplace_back(first, row.size());
    if (state_->busyPending) break;
  }
  MapiRowSetState::Attach(rows, std::move(set));
  return kResultOk;
}

HResult MapiTable::ReadRow(std::span<const PropValue>& row) {
  row = {};
  if (!state_) return kResultFailed;
  if (state_->busyPending) {
    state_->busyPending = false;
    return MAPI_E_BUSY;
  }
  row = state_->NextRow();
  return kResultOk;
}

// ---- Streams

struct MapiStreamState {
  Counted counted{&host::MessagingCounters::streams};
  Connection connection;          // keeps the database open while the blob is
  const char* table = nullptr;
  const char* column = nullptr;
  host::BlobHandle blob;          // null: an empty stream
  int size = 0;
  int offset = 0;

  MapiStreamState() = default;
  ~MapiStreamState() {
    if (blob) connection->blobs.Return(table, column, std::move(blob));
  }
  MapiStreamState(const MapiStreamState&) = delete;
  MapiStreamState& operator=(const MapiStreamState&) = delete;

  static void Attach(Stream& stream, std::unique_ptr<MapiStreamState> state) { stream.state_ = std::move(state); }
};

Stream::Stream() = default;
Stream::Stream(Stream&&) noexcept = default;
Stream& Stream::operator=(Stream&&) noexcept = default;
Stream::~Stream() = default;

HResult Stream::Read(void* buffer, uint32_t byteCount, uint32_t& bytesRead) {
  bytesRead = 0;
  if (!state_) return kResultFailed;
  if (buffer == nullptr && byteCount > 0) return kMapiErrorInvalidParameter;
  const int left = state_->size - state_->offset;
  const int count = static_cast<int>(std::min<int64_t>(byteCount, left));
  if (count > 0) {
    if (sqlite3_blob_read(state_->blob.get(), buffer, count, state_->offset) != SQLITE_OK) return kResultFailed;
    state_->offset += count;
    bytesRead = static_cast<uint32_t>(count);
    Counters().streamBytes += count;
    Counters().largestRead = std::max<int64_t>(Counters().largestRead, state_->offset);
  }
  return kResultOk;
}

namespace {

// A read-only stream over one BLOB of store.db.
HResult OpenBlobStream(const Connection& connection, const char* table, const char* column, int64_t row,
                       Stream& stream) {
  auto state = std::make_unique<MapiStreamState>();
  state->connection = connection;
  state->table = table;
  state->column = column;
  state->blob = connection->blobs.Open(table, column, row);
  if (!state->blob) return kResultFailed;
  state->size = sqlite3_blob_bytes(state->blob.get());
  MapiStreamState::Attach(stream, std::move(state));
  return kResultOk;
}

// The stream of a property the object lacks, opened with MAPI_CREATE.
HResult OpenEmptyStream(Stream& stream) {
  MapiStreamState::Attach(stream, std::make_unique<MapiStreamState>());
  return kResultOk;
}

}  // namespace

// ---- Objects with properties

struct MapiPropState {
  Connection connection;
  PropertyBag props;

  virtual ~MapiPropState() = default;
  virtual HResult GetProps(std::span<const uint32_t> tags, PropValueArray& values) {
    return ValuesOf(props, tags, values);
  }
  virtual HResult OpenStream(uint32_t /*tag*/, uint32_t flags, Stream& stream) {
    return (flags & MAPI_CREATE) ? OpenEmptyStream(stream) : kMapiErrorNotFound;
  }

  static void Attach(MapiProp& object, std::unique_ptr<MapiPropState> state) { object.state_ = std::move(state); }
  template <typename State>
  static State* Of(MapiProp& object) {
    return dynamic_cast<State*>(object.state_.get());
  }
};

namespace {

struct StoreState final : MapiPropState {
  Counted counted{&host::MessagingCounters::stores};
  int64_t storeId = 0;
};

struct MessageState final : MapiPropState {
  Counted counted{&host::MessagingCounters::messages};
  int64_t messageId = 0;
  bool hasMime = false;
  bool hasBody = false;
  bool mimeUnavailable = false;
  bool bodyUnavailable = false;
  bool recipientTableUnavailable = false;

  HResult GetProps(std::span<const uint32_t> tags, PropValueArray& values) override {
    if (Faults().messageGetProps) return kResultFailed;
    return MapiPropState::GetProps(tags, values);
  }

  HResult OpenStream(uint32_t tag, uint32_t flags, Stream& stream) override {
    if (tag == PR_CE_MIME_TEXT) return OpenBody("mime", hasMime, mimeUnavailable, flags, stream);
    if (tag == PR_BODY_W) return OpenBody("body", hasBody, bodyUnavailable, flags, stream);
    return MapiPropState::OpenStream(tag, flags, stream);
  }

 private:
  HResult OpenBody(const char* column, bool present, bool unavailable, uint32_t flags, Stream& stream) {
    if (unavailable) return kMapiErrorNoAccess;
    if (present) return OpenBlobStream(connection, "msg_messages", column, messageId, stream);
    return MapiPropState::OpenStream(0, flags, stream);
  }
};

struct AttachState final : MapiPropState {
  Counted counted{&host::MessagingCounters::attachments};
  int64_t rowId = 0;

  HResult OpenStream(uint32_t tag, uint32_t flags, Stream& stream) override {
    if (tag == PR_ATTACH_DATA_BIN) return OpenBlobStream(connection, "msg_attachments", "data", rowId, stream);
    return MapiPropState::OpenStream(tag, flags, stream);
  }
};

constexpr uint32_t kFolderTags[host::kStandardFolderCount] = {PR_CE_IPM_INBOX_ENTRYID, PR_IPM_OUTBOX_ENTRYID,
                                                              PR_CE_IPM_DRAFTS_ENTRYID, PR_IPM_SENTMAIL_ENTRYID,
                                                              PR_IPM_WASTEBASKET_ENTRYID};

}  // namespace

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

HResult HrGetOneProp(MapiProp& object, uint32_t tag, PropValueArray& value) {
  value = PropValueArray();
  MapiPropState* state = MapiPropState::Of<MapiPropState>(object);
  if (!state) return kResultFailed;
  if (!state->props.Find(tag)) return kMapiErrorNotFound;
  const uint32_t tags[] = {tag};
  return ValuesOf(state->props, tags, value);
}

// ---- Folders

struct MapiFolderState {
  Counted counted{&host::MessagingCounters::folders};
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
  host::Statement list = connection.database.Prepare(connection.contentsSql);
  if (!list.IsValid()) return kResultFailed;
  list.Bind(1, state_->folderId);
  contents->contents = std::make_unique<ContentsRows>(std::move(list));
  if (contents->contents->Failed()) return kResultFailed;
  contents->walkConnection = state_->connection;
  contents->walkToken = ++connection.tablesHandedOut;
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
  const bool found = EachRow(read, [&](const host::Statement& row) {
    state = std::make_unique<AttachState>();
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

// ---- The library and sessions

struct MapiLibraryState {
  Counted counted{&host::MessagingCounters::libraryStarts};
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
  Counted counted{&host::MessagingCounters::sessions};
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
    props.SetText(PR_SUBJECT_W, TextColumn(row, 0));
    props.SetText(PR_SENDER_EMAIL_ADDRESS_W, TextColumn(row, 1));
    props.SetText(PR_SENDER_NAME_W, TextColumn(row, 2));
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

}  // namespace platform
