#pragma once
// Private declarations shared by the files of the messaging library over the
// current device's store.db; platform/messaging.h is its interface. The
// library's parts, each in a file of its own:
//   message_store_connection.cpp  the shared connection (store.db read-only,
//                                 every statement prepared once)
//   message_store_values.cpp      value arrays and row sets
//   message_store_tables.cpp      tables, a folder's contents rows among them
//   message_store_streams.cpp     streams over the BLOBs of store.db
//   message_store_objects.cpp     objects with properties: folders, messages,
//                                 attachments
//   message_store_sessions.cpp    the library, sessions and stores
//   messaging_counters.cpp        counters and faults
//
// Every logon is a session of its own, but all sessions (and everything they
// hand out) share one read-only connection to store.db while any of them
// lives, with its statements prepared once: a walk over the stores prepares
// each statement once, not once per folder or message. A folder's contents
// table has a statement of its own, read row by row as the table is read;
// its columns may be the messages' small properties, texts handed out where
// SQLite holds them. While a folder's contents table lives, its messages are
// also walked by one statement in id order: opening the message after the
// last one opened is one step of it, any other message one lookup by key;
// either reads its small properties. Its MIME text, body and attachment
// contents stay in store.db and are read through SQLite's incremental blob
// access only as far as a stream is read, the blob handles being kept and
// moved from row to row while the walk lasts. Nothing is ever written: the
// connection is read-only and query-only, and streams are read-only whatever
// flags they were opened with. device.json "messaging": "unavailable" makes
// the library impossible to start.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "host/store/common/database.h"
#include "host/store/common/store_text.h"
#include "host/store/messages/blob_pool.h"
#include "host/store/messages/entry_id.h"
#include "host/store/messages/message_schema.h"
#include "host/store/messages/messaging_counters.h"
#include "platform/messaging.h"

namespace platform {

// What the files of the library share and nothing else uses.
namespace message_store_internal {

namespace tables = host::message_tables;

inline host::MessagingCounters& Counters() { return host::MessagingStoreCounters(); }
inline host::MessagingFaults& Faults() { return host::MessagingStoreFaults(); }

// False when the device has no messaging (device.json "messaging": "unavailable").
bool MessagingIsAvailable();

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
  int64_t folder = -1;    // -1: no walk
  uint64_t owner = 0;     // the contents table that started it
  int64_t standsOn = -1;  // the id of the row `rows` stands on; -1 when on none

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

  // Prepares every statement; false when one fails.
  bool Prepare();
};

using Connection = std::shared_ptr<StoreConnection>;

// The connection every live session shares; opened by the first logon.
Connection SharedConnection();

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
std::optional<std::u16string> TextColumn(const host::Statement& statement, int column);

// ---- Property bags: what an object or a table row holds

using StoredValue = std::variant<int32_t, FileTime, std::u16string, std::vector<uint8_t>>;

struct StoredProp {
  uint32_t tag;
  StoredValue value;
};

class PropertyBag {
 public:
  void Set(uint32_t tag, StoredValue value);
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
  bool Add(const PropertyBag& bag, uint32_t tag);

  // Appends a copy of `source`, with its text or bytes.
  void Add(const PropValue& source);

  // Points the texts and bytes of the values added into their buffers, which
  // no longer grow.
  void Finish();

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

// The values of `tags` from `bag` as a value array; the result tells
// whether every one was found.
HResult ValuesOf(const PropertyBag& bag, std::span<const uint32_t> tags, PropValueArray& values);

// ---- Tables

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
  std::span<const PropValue> Values(std::span<const uint32_t> columns);

 private:
  // The columns of ContentsSql's rows.
  static constexpr int kId = 0, kBusy = 1, kUnopenable = 2, kSubject = 3, kSender = 4, kSenderName = 5, kDelivered = 6,
                       kFlags = 7;
  static constexpr int kTextColumns = 3;  // kSubject to kSenderName
  using Kind = host::Statement::Storage;

  // The column of a text property in either type; -1 for any other tag.
  static int TextColumnOf(uint32_t tag);

  static void Missing(PropValue& value, HResult error);

  // A stored text in the 8-bit type is handed out where it lies; anything
  // else as the message's own value reads, in UTF-16.
  void ReadText(PropValue& value, int column, std::u16string& text);

  host::Statement rows_;
  bool onRow_ = false;
  bool failed_ = false;
  std::vector<PropValue> values_;
  std::vector<std::u16string> texts_;  // one per column, reused from row to row
  Kind kinds_[kTextColumns] = {};
  host::EntryIdBytes entryId_{};
};

// ---- Streams

// A read-only stream over one BLOB of store.db.
HResult OpenBlobStream(const Connection& connection, const char* table, const char* column, int64_t row,
                       Stream& stream);

// The stream of a property the object lacks, opened with MAPI_CREATE.
HResult OpenEmptyStream(Stream& stream);

}  // namespace message_store_internal

// The states behind the interface's objects reach the shared parts unqualified.
using namespace message_store_internal;

struct MapiValueBufferState {
  [[no_unique_address]] host::MessagingLiveCount<&host::MessagingCounters::valueArrays> counted;
  OwnedValues values;

  static void Attach(PropValueArray& array, std::unique_ptr<MapiValueBufferState> state) {
    state->values.Finish();
    array.state_ = std::move(state);
  }
};

struct MapiRowSetState {
  [[no_unique_address]] host::MessagingLiveCount<&host::MessagingCounters::rowSets> counted;
  OwnedValues values;                                     // every row's values, one row after the other
  std::vector<std::pair<std::size_t, std::size_t>> rows;  // first value and count of each row

  static void Attach(RowSet& set, std::unique_ptr<MapiRowSetState> state) {
    state->values.Finish();
    set.state_ = std::move(state);
  }
};

struct MapiTableState {
  struct TableRow {
    PropertyBag bag;
    bool busyAfter = false;  // the next read after this row answers busy once
  };

  [[no_unique_address]] host::MessagingLiveCount<&host::MessagingCounters::tables> counted;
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
  ~MapiTableState();
  MapiTableState(const MapiTableState&) = delete;
  MapiTableState& operator=(const MapiTableState&) = delete;

  static void Attach(MapiTable& table, std::unique_ptr<MapiTableState> state) { table.state_ = std::move(state); }

  // The values of the next row, moving past it; an empty row at the end.
  // Those of a contents table live until the next read.
  std::span<const PropValue> NextRow();

  OwnedValues rowValues;  // the row NextRow handed out last, of a table held in `rows`
};

// ---- Objects with properties

struct MapiPropState {
  Connection connection;
  PropertyBag props;

  virtual ~MapiPropState() = default;
  // Every property the object has; an object may read some of them only
  // when they are first asked for.
  virtual const PropertyBag& Props() { return props; }
  virtual HResult GetProps(std::span<const uint32_t> tags, PropValueArray& values) {
    return ValuesOf(Props(), tags, values);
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

namespace message_store_internal {

struct StoreState final : MapiPropState {
  [[no_unique_address]] host::MessagingLiveCount<&host::MessagingCounters::stores> counted;
  int64_t storeId = 0;
};

struct MessageState final : MapiPropState {
  [[no_unique_address]] host::MessagingLiveCount<&host::MessagingCounters::messages> counted;
  int64_t messageId = 0;
  bool hasMime = false;
  bool hasBody = false;
  bool mimeUnavailable = false;
  bool bodyUnavailable = false;
  bool recipientTableUnavailable = false;
  bool textsRead = false;  // the texts are read into `props` when first asked for

  // A search that reads a message's texts from its folder's contents table
  // opens the message for its MIME text alone: the texts are not read, nor
  // converted, until a property is asked for.
  const PropertyBag& Props() override {
    if (!textsRead) ReadTexts();
    return props;
  }

  HResult GetProps(std::span<const uint32_t> tags, PropValueArray& values) override {
    if (Faults().messageGetProps) return kResultFailed;
    return MapiPropState::GetProps(tags, values);
  }

  HResult OpenStream(uint32_t tag, uint32_t flags, Stream& stream) override {
    if (tag == PR_CE_MIME_TEXT) return OpenBody(tables::Messages::mime, hasMime, mimeUnavailable, flags, stream);
    if (tag == PR_BODY_W) return OpenBody(tables::Messages::body, hasBody, bodyUnavailable, flags, stream);
    return MapiPropState::OpenStream(tag, flags, stream);
  }

 private:
  void ReadTexts();

  HResult OpenBody(const char* column, bool present, bool unavailable, uint32_t flags, Stream& stream) {
    if (unavailable) return kMapiErrorNoAccess;
    if (present) return OpenBlobStream(connection, tables::Messages::table, column, messageId, stream);
    return MapiPropState::OpenStream(0, flags, stream);
  }
};

struct AttachState final : MapiPropState {
  [[no_unique_address]] host::MessagingLiveCount<&host::MessagingCounters::attachments> counted;
  int64_t rowId = 0;

  HResult OpenStream(uint32_t tag, uint32_t flags, Stream& stream) override {
    if (tag == PR_ATTACH_DATA_BIN)
      return OpenBlobStream(connection, tables::Attachments::table, tables::Attachments::data, rowId, stream);
    return MapiPropState::OpenStream(tag, flags, stream);
  }
};

}  // namespace message_store_internal

}  // namespace platform
