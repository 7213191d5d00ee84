// The personal-information store over the current device's store.db.
//
// Logon opens store.db read-only; folders and collections share that
// connection, so they stay usable whatever order they are released in. A
// collection counts its folder's items and keeps one prepared statement that
// walks the rows in id order from a given id, learning each position's id as
// it first reaches it: asking for the item after the last one steps that
// statement once, a position already reached costs one lookup by key. The statement reads only the properties
// getters have asked for so far. An item's values stay in the statement's
// current row and are read only when a getter asks, texts as they are
// stored (a string converts its text when asked for it); a getter of an item
// whose row the statement has left since (another item was fetched) brings
// its row back first. A collection also holds a read
// transaction while it lives, so its snapshot and its rows agree.
// device.json "pim": "unavailable" makes the application object impossible
// to create.

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/device/device.h"
#include "host/store/common/database.h"
#include "host/store/common/store_text.h"
#include "host/store/common/stored_bytes.h"
#include "host/store/common/table_columns.h"
#include "host/store/pim/item_display.h"
#include "host/store/pim/ole_date.h"
#include "host/store/pim/pim_counters.h"
#include "host/store/pim/pim_schema.h"
#include "platform/pim.h"

namespace host {

PimCounters& PimStoreCounters() { return ProcessWide<PimCounters>(); }

PimFaults& PimStoreFaults() { return ProcessWide<PimFaults>(); }

}  // namespace host

namespace platform {

namespace {

host::PimCounters& Counters() { return host::PimStoreCounters(); }
const host::PimFaults& Faults() { return host::PimStoreFaults(); }

// The logged-on connection to store.db, shared by everything handed out.
struct StoreConnection {
  host::Database database;
};

bool StoreIsAvailable() {
  if (!host::HasCurrentDevice()) return false;
  return host::CurrentDevice().settings.pimAvailable;
}

}  // namespace

struct StringState {
  [[no_unique_address]] host::PimLiveCount<&host::PimCounters::strings> counted;
  host::StoredBytes stored;
  // The UTF-16 of `stored`, made when first asked for.
  mutable std::u16string text;
  mutable bool converted = false;

  StringState() = default;
  StringState(const StringState&) = delete;
  StringState& operator=(const StringState&) = delete;

  // Replaces the text of `string` by the stored bytes `bytes`. A string that
  // already holds one keeps its buffers, so a search that reads every item
  // into the same strings allocates only while its texts grow.
  static void Refill(BString& string, std::span<const unsigned char> bytes) {
    if (!string.state_) string.state_ = std::make_unique<StringState>();
    string.state_->stored.Assign(bytes);
    string.state_->converted = false;
    string.stored_ = string.state_->Bytes();
  }

  std::span<const unsigned char> Bytes() const { return stored.View(); }

  std::u16string_view Text() const {
    if (!converted) {
      text.clear();
      host::AppendStoreText(Bytes(), text);
      converted = true;
    }
    return text;
  }
};

struct ComState {
  [[no_unique_address]] host::PimLiveCount<&host::PimCounters::comStarts> counted;
  ComState() = default;
  ComState(const ComState&) = delete;
  ComState& operator=(const ComState&) = delete;
};

struct AppState {
  [[no_unique_address]] host::PimLiveCount<&host::PimCounters::apps> counted;
  std::shared_ptr<StoreConnection> store;  // set by a successful logon

  AppState() = default;
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;
};

struct FolderState {
  [[no_unique_address]] host::PimLiveCount<&host::PimCounters::folders> counted;
  std::shared_ptr<StoreConnection> store;
  const host::PimFolderSchema* schema = nullptr;

  FolderState() = default;
  FolderState(const FolderState&) = delete;
  FolderState& operator=(const FolderState&) = delete;
};

// The statement that reads a folder's rows, shared by its collection and the
// items fetched from it (which may outlive the collection). SQLite works out
// every column a statement names for every row it steps to, and a search
// asks for a few of an item's properties, the same ones for every item: the
// statement names every property until the reader leaves the first row a
// getter read, and is then made anew naming only the properties asked for
// so far. A property first asked for after that is added the same way.
struct RowReader {
  std::shared_ptr<StoreConnection> store;
  const host::PimFolderSchema* schema = nullptr;
  std::optional<host::TableColumns> columns;  // the table's, for making the statement
  host::Statement rows;                       // the properties read, then the id, from ?1 on in id order
  std::vector<std::size_t> read;              // the properties `rows` reads, in its column order
  std::vector<int> columnOf;                  // each property's column in `rows`; -1 when not read
  std::vector<std::size_t> asked;             // the properties getters have read, in the order first read
  bool narrowed = false;                      // `rows` names only the properties asked for
  int64_t currentId = -1;                     // the id of the row `rows` stands on; -1 when on none
  uint64_t generation = 0;                    // counts the rows stood on, so an item knows whether it is still current

  ~RowReader() { rows = host::Statement(); }  // finalised before the connection closes

  int IdColumn() const { return static_cast<int>(read.size()); }
  int UnreadableColumn() const { return IdColumn() + 1; }

  // Makes the statement naming every property; nothing is asked yet.
  bool Start() {
    const std::size_t count = schema->properties.size();
    columnOf.assign(count, -1);
    for (std::size_t property = 0; property < count; ++property) {
      columnOf[property] = static_cast<int>(read.size());
      read.push_back(property);
    }
    return Prepare();
  }

  // Notes that a getter reads `property`. A statement that does not name it
  // is made anew with it; false when that fails.
  bool Ask(std::size_t property) {
    if (narrowed && columnOf[property] >= 0) return true;
    if (std::find(asked.begin(), asked.end(), property) == asked.end()) asked.push_back(property);
    return columnOf[property] >= 0 || Narrow();
  }

  // Makes the statement anew naming only the properties asked for.
  bool Narrow() {
    read = asked;
    columnOf.assign(columnOf.size(), -1);
    for (std::size_t column = 0; column < read.size(); ++column) columnOf[read[column]] = static_cast<int>(column);
    narrowed = true;
    return Prepare();
  }

  bool Prepare() {
    Leave();
    rows = host::Statement();
    rows = store->database.Prepare(host::PimSelectRowsSql(*schema, *columns, read));
    return rows.IsValid();
  }

  void Leave() {
    rows.Reset();
    currentId = -1;
    ++generation;
  }

  // Puts `rows` on the first row after the one of `id` (any id: nothing
  // before it); false when there is none.
  bool StandOnNext(std::optional<int64_t> id) {
    if (!narrowed && !asked.empty() && !Narrow()) return false;
    if (id && currentId >= 0 && currentId == *id) {
      ++generation;
      if (rows.Step() == host::Statement::StepResult::Row) {
        currentId = rows.ColumnInt(IdColumn());
        return true;
      }
      Leave();
      return false;
    }
    if (id && *id == std::numeric_limits<int64_t>::max()) return false;
    Leave();
    rows.Bind(1, id ? *id + 1 : std::numeric_limits<int64_t>::min());
    if (rows.Step() != host::Statement::StepResult::Row) {
      Leave();
      return false;
    }
    currentId = rows.ColumnInt(IdColumn());
    return true;
  }

  // Puts `rows` on the row of `id`; false when there is none.
  bool StandOn(int64_t id) {
    if (currentId == id) return true;
    if (!narrowed && !asked.empty() && !Narrow()) return false;
    // The next rows of a walk are one or a few steps ahead.
    constexpr int kStepsBeforeSeek = 4;
    for (int step = 0; currentId >= 0 && currentId < id && step < kStepsBeforeSeek; ++step) {
      ++generation;
      if (rows.Step() != host::Statement::StepResult::Row) {
        Leave();
        break;
      }
      currentId = rows.ColumnInt(IdColumn());
      if (currentId == id) return true;
    }
    Leave();
    rows.Bind(1, id);
    if (rows.Step() != host::Statement::StepResult::Row) return false;
    currentId = rows.ColumnInt(IdColumn());
    if (currentId == id) return true;
    Leave();
    return false;
  }
};

struct ItemsState {
  struct Entry {
    int64_t id;
    bool unreadable;
  };

  [[no_unique_address]] host::PimLiveCount<&host::PimCounters::collections> counted;

  std::shared_ptr<StoreConnection> store;
  const host::PimFolderSchema* schema = nullptr;
  int64_t count = 0;
  // The collection's order, as far as it has been walked: the items are
  // found by the reader as positions are asked for, so a search walks the
  // table once.
  std::vector<Entry> entries;
  std::shared_ptr<RowReader> reader;
  bool ownsTransaction = false;

  // Walks the reader on until `position` is known; false when the table
  // ends first.
  bool Reach(std::size_t position) {
    while (entries.size() < position) {
      const std::optional<int64_t> last = entries.empty() ? std::nullopt : std::optional(entries.back().id);
      if (!reader->StandOnNext(last)) return false;
      entries.push_back({reader->currentId, reader->rows.ColumnInt(reader->UnreadableColumn()) != 0});
    }
    return true;
  }

  ItemsState() = default;
  ~ItemsState() {
    if (reader) reader->Leave();
    if (ownsTransaction && store) store->database.Execute("COMMIT");
  }
  ItemsState(const ItemsState&) = delete;
  ItemsState& operator=(const ItemsState&) = delete;
};

struct ItemState {
  [[no_unique_address]] host::PimLiveCount<&host::PimCounters::items> counted;
  int32_t folderNumber = 0;
  int32_t position = 0;
  int64_t id = 0;
  std::shared_ptr<RowReader> reader;
  uint64_t generation = 0;  // the reader's generation when it stood on this item's row

  ItemState() = default;
  ItemState(const ItemState&) = delete;
  ItemState& operator=(const ItemState&) = delete;

  // The statement, standing on this item's row; nothing when the row is gone.
  const host::Statement* Row() {
    if (reader->generation != generation || reader->currentId != id) {
      if (!reader->StandOn(id)) return nullptr;
      generation = reader->generation;
    }
    return &reader->rows;
  }
};

// ---- BString

BString::BString() = default;
// The stored bytes live in the state's buffer, which moves with the state.
BString::BString(BString&& other) noexcept
    : state_(std::move(other.state_)), stored_(std::exchange(other.stored_, {})) {}
BString& BString::operator=(BString&& other) noexcept {
  state_ = std::move(other.state_);
  stored_ = std::exchange(other.stored_, {});
  return *this;
}
BString::~BString() = default;

std::u16string_view BString::View() const { return state_ ? state_->Text() : std::u16string_view(); }

// ---- ComLibrary

ComLibrary::ComLibrary() = default;
ComLibrary::ComLibrary(ComLibrary&&) noexcept = default;
ComLibrary& ComLibrary::operator=(ComLibrary&&) noexcept = default;
ComLibrary::~ComLibrary() = default;

HResult ComLibrary::Initialize(void* reserved, uint32_t threadingModel, ComLibrary& library) {
  if (reserved != nullptr || threadingModel != kCoInitMultithreaded) return kResultFailed;
  const bool alreadyStarted = Counters().comStarts > 0;
  library.state_ = std::make_unique<ComState>();
  return alreadyStarted ? kResultAlreadyStarted : kResultOk;
}

// ---- PimApp

PimApp::PimApp() = default;
PimApp::PimApp(PimApp&&) noexcept = default;
PimApp& PimApp::operator=(PimApp&&) noexcept = default;
PimApp::~PimApp() = default;

HResult PimApp::CreateInstance(const Guid& classId, void* outer, uint32_t classContext, const Guid& interfaceId,
                               PimApp& app) {
  if (Counters().comStarts == 0) return kResultFailed;  // the library is not started
  if (classId != kClsidApplication || interfaceId != kIidPOutlookApp || outer != nullptr ||
      classContext != kClassContextInprocServer)
    return kResultFailed;
  if (!StoreIsAvailable()) return kResultFailed;
  app.state_ = std::make_unique<AppState>();
  return kResultOk;
}

HResult PimApp::Logon(intptr_t /*ownerWindow*/) {
  if (!state_ || !host::HasCurrentDevice()) return kResultFailed;
  if (state_->store) return kResultOk;
  auto database = host::Database::Open(host::CurrentDevice().StorePath(), host::OpenMode::ReadOnly);
  if (!database) return kResultFailed;
  database->Execute("PRAGMA query_only = ON");
  state_->store = std::make_shared<StoreConnection>(StoreConnection{std::move(*database)});
  ++Counters().loggedOn;
  return kResultOk;
}

HResult PimApp::Logoff() {
  if (!state_ || !state_->store) return kResultFailed;
  state_->store.reset();
  --Counters().loggedOn;
  return kResultOk;
}

HResult PimApp::GetDefaultFolder(int32_t folderNumber, PimFolder& folder) {
  if (!state_ || !state_->store || Faults().defaultFolder) return kResultFailed;
  const host::PimFolderSchema* schema = host::FindPimFolder(folderNumber);
  if (!schema) return kResultFailed;
  auto state = std::make_unique<FolderState>();
  state->store = state_->store;
  state->schema = schema;
  folder.state_ = std::move(state);
  return kResultOk;
}

// ---- PimFolder

PimFolder::PimFolder() = default;
PimFolder::PimFolder(PimFolder&&) noexcept = default;
PimFolder& PimFolder::operator=(PimFolder&&) noexcept = default;
PimFolder::~PimFolder() = default;

HResult PimFolder::GetItems(PimItems& items) {
  if (!state_ || Faults().items) return kResultFailed;
  auto collection = std::make_unique<ItemsState>();
  collection->store = state_->store;
  collection->schema = state_->schema;
  host::Database& database = collection->store->database;
  if (sqlite3_get_autocommit(database.Handle()) != 0) {
    if (!database.Execute("BEGIN")) return kResultFailed;
    collection->ownsTransaction = true;
  }
  const std::string table(state_->schema->table);
  const host::TableColumns columns(database, table);
  auto count = database.Prepare("SELECT count(*) FROM " + table);
  if (!count.IsValid() || count.Step() != host::Statement::StepResult::Row) return kResultFailed;
  collection->count = count.ColumnInt(0);
  auto reader = std::make_shared<RowReader>();
  reader->store = collection->store;
  reader->schema = collection->schema;
  reader->columns.emplace(columns);
  if (!reader->Start()) return kResultFailed;
  collection->reader = std::move(reader);
  items.state_ = std::move(collection);
  return kResultOk;
}

// ---- PimItems

PimItems::PimItems() = default;
PimItems::PimItems(PimItems&&) noexcept = default;
PimItems& PimItems::operator=(PimItems&&) noexcept = default;
PimItems::~PimItems() = default;

HResult PimItems::GetCount(int32_t& count) {
  if (!state_ || Faults().count) return kResultFailed;
  const int64_t size = state_->count;
  count = size > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(size);
  return kResultOk;
}

namespace {

// Puts the item at `position` into `item`, releasing the one it held; the
// state of an item handed out before is refilled rather than made anew, so
// a walk that fetches every item into one object allocates once. Leaves
// `item` empty when the item cannot be handed out.
HResult FetchItem(ItemsState* collection, int32_t folderNumber, int32_t position, std::unique_ptr<ItemState>& item) {
  ++Counters().itemFetches;
  const auto fail = [&] {
    item.reset();
    return kResultFailed;
  };
  if (!collection || collection->schema->folderNumber != folderNumber) return fail();
  if (position < 1 || position > collection->count) return fail();
  if (!collection->Reach(static_cast<std::size_t>(position))) return fail();
  const auto& entry = collection->entries[static_cast<std::size_t>(position) - 1];
  if (entry.unreadable) return fail();
  if (!collection->reader->StandOn(entry.id)) return fail();
  if (!item) item = std::make_unique<ItemState>();
  item->folderNumber = folderNumber;
  item->position = position;
  item->id = entry.id;
  if (item->reader != collection->reader) item->reader = collection->reader;
  item->generation = collection->reader->generation;
  return kResultOk;
}

}  // namespace

HResult PimItems::Item(int32_t position, PimTask& item) {
  return FetchItem(state_.get(), kFolderTasks, position, item.state_);
}

HResult PimItems::Item(int32_t position, PimAppointment& item) {
  return FetchItem(state_.get(), kFolderCalendar, position, item.state_);
}

HResult PimItems::Item(int32_t position, PimContact& item) {
  return FetchItem(state_.get(), kFolderContacts, position, item.state_);
}

// ---- Items and their getters

PimItem::PimItem() = default;
PimItem::PimItem(PimItem&&) noexcept = default;
PimItem& PimItem::operator=(PimItem&&) noexcept = default;
PimItem::~PimItem() = default;

HResult PimItem::Display() {
  if (!state_) return kResultFailed;
  host::RaisePimDisplay({state_->folderNumber, state_->position});
  return kResultOk;
}

namespace {

// A text property: the stored text, or an empty string when it is not set.
// The statement on `item`'s row, naming `property`, and the property's
// column; null when the row is gone or the statement cannot be made.
const host::Statement* RowWith(ItemState* item, std::size_t property, int& column) {
  if (!item) return nullptr;
  // The walk's case, every getter of every item: the statement names the
  // property and stands on the item's row.
  RowReader& reader = *item->reader;
  if (reader.narrowed && reader.generation == item->generation && reader.currentId == item->id) {
    column = reader.columnOf[property];
    if (column >= 0) return &reader.rows;
  }
  if (!reader.Ask(property)) return nullptr;
  const host::Statement* row = item->Row();  // may make the statement anew: the column is known after it
  column = item->reader->columnOf[property];
  return row;
}

HResult ReadText(ItemState* item, std::size_t property, BString& value) {
  int column = -1;
  const host::Statement* row = RowWith(item, property, column);
  if (!row) return kResultFailed;
  StringState::Refill(value, row->ColumnTextBytes(column));
  return kResultOk;
}

// A date property; fails when the row holds none.
HResult ReadDate(ItemState* item, std::size_t property, Date& value) {
  int column = -1;
  const host::Statement* row = RowWith(item, property, column);
  if (!row || row->IsNull(column)) return kResultFailed;
  value = row->ColumnDouble(column);
  return kResultOk;
}

consteval std::size_t Task(std::string_view name) { return host::PimPropertyIndex(host::kTaskProperties, name); }
consteval std::size_t Appt(std::string_view name) { return host::PimPropertyIndex(host::kAppointmentProperties, name); }
consteval std::size_t Contact(std::string_view name) { return host::PimPropertyIndex(host::kContactProperties, name); }

}  // namespace

HResult PimTask::GetSubject(BString& v) const { return ReadText(state_.get(), Task("Subject"), v); }
HResult PimTask::GetBody(BString& v) const { return ReadText(state_.get(), Task("Body"), v); }
HResult PimTask::GetStartDate(Date& v) const { return ReadDate(state_.get(), Task("StartDate"), v); }
HResult PimTask::GetDueDate(Date& v) const { return ReadDate(state_.get(), Task("DueDate"), v); }

HResult PimAppointment::GetSubject(BString& v) const { return ReadText(state_.get(), Appt("Subject"), v); }
HResult PimAppointment::GetLocation(BString& v) const { return ReadText(state_.get(), Appt("Location"), v); }
HResult PimAppointment::GetCategories(BString& v) const { return ReadText(state_.get(), Appt("Categories"), v); }
HResult PimAppointment::GetStart(Date& v) const { return ReadDate(state_.get(), Appt("Start"), v); }
HResult PimAppointment::GetEnd(Date& v) const { return ReadDate(state_.get(), Appt("End"), v); }
HResult PimAppointment::GetBody(BString& v) const { return ReadText(state_.get(), Appt("Body"), v); }

HResult PimContact::GetFirstName(BString& v) const { return ReadText(state_.get(), Contact("FirstName"), v); }
HResult PimContact::GetLastName(BString& v) const { return ReadText(state_.get(), Contact("LastName"), v); }
HResult PimContact::GetChildren(BString& v) const { return ReadText(state_.get(), Contact("Children"), v); }
HResult PimContact::GetSpouse(BString& v) const { return ReadText(state_.get(), Contact("Spouse"), v); }
HResult PimContact::GetTitle(BString& v) const { return ReadText(state_.get(), Contact("Title"), v); }
HResult PimContact::GetSuffix(BString& v) const { return ReadText(state_.get(), Contact("Suffix"), v); }
HResult PimContact::GetHomeTelephoneNumber(BString& v) const {
  return ReadText(state_.get(), Contact("HomeTelephoneNumber"), v);
}
HResult PimContact::GetHome2TelephoneNumber(BString& v) const {
  return ReadText(state_.get(), Contact("Home2TelephoneNumber"), v);
}
HResult PimContact::GetHomeFaxNumber(BString& v) const { return ReadText(state_.get(), Contact("HomeFaxNumber"), v); }
HResult PimContact::GetHomeAddressStreet(BString& v) const {
  return ReadText(state_.get(), Contact("HomeAddressStreet"), v);
}
HResult PimContact::GetHomeAddressCity(BString& v) const {
  return ReadText(state_.get(), Contact("HomeAddressCity"), v);
}
HResult PimContact::GetCompanyName(BString& v) const { return ReadText(state_.get(), Contact("CompanyName"), v); }
HResult PimContact::GetBusinessTelephoneNumber(BString& v) const {
  return ReadText(state_.get(), Contact("BusinessTelephoneNumber"), v);
}
HResult PimContact::GetBusiness2TelephoneNumber(BString& v) const {
  return ReadText(state_.get(), Contact("Business2TelephoneNumber"), v);
}
HResult PimContact::GetBusinessFaxNumber(BString& v) const {
  return ReadText(state_.get(), Contact("BusinessFaxNumber"), v);
}
HResult PimContact::GetBusinessAddressStreet(BString& v) const {
  return ReadText(state_.get(), Contact("BusinessAddressStreet"), v);
}
HResult PimContact::GetBusinessAddressCity(BString& v) const {
  return ReadText(state_.get(), Contact("BusinessAddressCity"), v);
}
HResult PimContact::GetAssistantName(BString& v) const { return ReadText(state_.get(), Contact("AssistantName"), v); }
HResult PimContact::GetAssistantTelephoneNumber(BString& v) const {
  return ReadText(state_.get(), Contact("AssistantTelephoneNumber"), v);
}
HResult PimContact::GetEmail1Address(BString& v) const { return ReadText(state_.get(), Contact("Email1Address"), v); }
HResult PimContact::GetEmail2Address(BString& v) const { return ReadText(state_.get(), Contact("Email2Address"), v); }
HResult PimContact::GetWebPage(BString& v) const { return ReadText(state_.get(), Contact("WebPage"), v); }
HResult PimContact::GetBody(BString& v) const { return ReadText(state_.get(), Contact("Body"), v); }
HResult PimContact::GetCategories(BString& v) const { return ReadText(state_.get(), Contact("Categories"), v); }

// ---- Dates

bool VariantTimeToSystemTime(Date date, SystemTime& fields) {
  const auto civil = host::OleDateToCivil(date);
  if (!civil) return false;
  fields.year = static_cast<uint16_t>(civil->year);
  fields.month = static_cast<uint16_t>(civil->month);
  fields.dayOfWeek = static_cast<uint16_t>(host::OleDateDayOfWeek(*civil));
  fields.day = static_cast<uint16_t>(civil->day);
  fields.hour = static_cast<uint16_t>(civil->hour);
  fields.minute = static_cast<uint16_t>(civil->minute);
  fields.second = static_cast<uint16_t>(civil->second);
  fields.milliseconds = 0;
  return true;
}

}  // namespace platform
