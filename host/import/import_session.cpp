#include "host/import/import_session.h"

#include "base/text.h"
#include "host/device_reader/device_reader.h"
#include "host/store/pim/ole_date.h"
#include "host/time/civil_time.h"

namespace host {

namespace {

// The keys of the items an import brought in, where the item's own rows
// cannot hold them (a card's UID, a message's Message-ID): one row per key,
// in the scope of its kind or store.
constexpr std::string_view kKeyTableSql =
    "CREATE TABLE IF NOT EXISTS import_keys (scope TEXT NOT NULL, key TEXT NOT NULL, "
    "PRIMARY KEY (scope, key)) WITHOUT ROWID";

constexpr std::u16string_view kSmsStoreName = u"SMS";

// Where the device's messaging keeps attachment files, below fs/.
constexpr const char* kAttachmentFolder[] = {"Program Files", "Connections", "Mail Attachments"};

std::string TimeText(FileTime time) { return std::to_string(time.ticks); }

}  // namespace

void PimItem::Set(std::string_view name, PimValue value) {
  if (auto index = FindPimProperty(schema_, name)) values_[*index] = std::move(value);
}

bool PimItem::IsSet(std::string_view name) const {
  auto index = FindPimProperty(schema_, name);
  return index && !std::holds_alternative<std::monostate>(values_[*index]);
}

std::unique_ptr<ImportSession> ImportSession::Open(const std::filesystem::path& dir, std::string& error) {
  auto device = OpenDevice(dir, error);
  if (!device) return nullptr;
  auto store = Database::Open(device->StorePath(), OpenMode::ReadWrite);
  if (!store) {
    error = "cannot open " + device->StorePath().string() + " for writing";
    return nullptr;
  }
  std::unique_ptr<ImportSession> session(new ImportSession(std::move(*device), std::move(*store)));
  if (!session->Begin(error)) return nullptr;
  return session;
}

ImportSession::ImportSession(Device device, Database store) : device_(std::move(device)), store_(std::move(store)) {}

ImportSession::~ImportSession() {
  // The statements go before the rollback so that it is not held up by them.
  pimWriters_.clear();
  messageWriter_.reset();
  insertKey_ = Statement();
  if (committed_) return;
  store_.Execute("ROLLBACK");
  std::error_code ec;
  for (auto it = createdPaths_.rbegin(); it != createdPaths_.rend(); ++it) std::filesystem::remove(*it, ec);
}

bool ImportSession::Begin(std::string& error) {
  if (!store_.Execute("BEGIN IMMEDIATE")) {
    error = "store.db: " + store_.LastError();
    return false;
  }
  // A device made before any import may lack tables; making them is part of
  // the transaction.
  if (!WritePimStoreSchema(store_, error) || !WriteMessageStoreSchema(store_, error)) return false;
  if (!store_.Execute(kKeyTableSql)) {
    error = "store.db: cannot create import_keys: " + store_.LastError();
    return false;
  }
  insertKey_ = store_.Prepare("INSERT INTO import_keys (scope, key) VALUES (?1, ?2)");
  if (!insertKey_.IsValid()) {
    error = "store.db: " + store_.LastError();
    return false;
  }
  return true;
}

bool ImportSession::Commit(std::string& error) {
  pimWriters_.clear();
  messageWriter_.reset();
  insertKey_ = Statement();
  if (!store_.Execute("COMMIT")) {
    error = "store.db: cannot commit the import: " + store_.LastError();
    return false;
  }
  committed_ = true;
  return true;
}

double ImportSession::LocalOleDate(FileTime utc) const {
  const int64_t utcMs = FileTimeToUnixMilliseconds(utc);
  const int64_t offset = ZoneOffsetAtUtc(device_.settings.timeZone, utcMs).value_or(0);
  const int64_t localMs = utcMs + offset;
  int64_t seconds = localMs / 1000;
  if (localMs % 1000 < 0) --seconds;
  return CivilToOleDate(UnixSecondsToCivil(seconds));
}

FileTime ImportSession::LocalWallClockToUtc(int64_t localMs) const {
  const int64_t offset = ZoneOffsetAtLocal(device_.settings.timeZone, localMs).value_or(0);
  return UnixMillisecondsToFileTime(localMs - offset);
}

std::string ImportSession::SmsKey(std::u16string_view address, FileTime time, std::u16string_view text) {
  return Utf16ToUtf8(address) + '\n' + TimeText(time) + '\n' + Utf16ToUtf8(text);
}

std::string ImportSession::CallKey(std::u16string_view number, FileTime start) {
  return Utf16ToUtf8(number) + '\n' + TimeText(start);
}

bool ImportSession::LoadKeys(const std::string& scope, std::unordered_set<std::string>& keys, std::string& error) {
  auto fail = [&] {
    error = "store.db: cannot read what is there: " + store_.LastError();
    return false;
  };
  if (scope == "sms") {
    // A received message is known by its sender, a sent one by its first
    // recipient.
    Statement rows = store_.Prepare(
        "SELECT coalesce(m.sender, (SELECT r.address FROM msg_recipients r WHERE r.message_id = m.id "
        "ORDER BY r.id LIMIT 1)), m.delivered, m.subject FROM msg_messages m "
        "JOIN msg_folders f ON f.id = m.folder_id JOIN msg_stores s ON s.id = f.store_id "
        "WHERE s.display_name = ?1");
    if (!rows.IsValid()) return fail();
    rows.Bind(1, kSmsStoreName);
    Statement::StepResult step;
    while ((step = rows.Step()) == Statement::StepResult::Row) {
      const std::u16string address(rows.ColumnText16(0));
      const FileTime time{static_cast<uint64_t>(rows.ColumnInt(1))};
      keys.insert(SmsKey(address, time, rows.ColumnText16(2)));
    }
    return step == Statement::StepResult::Done || fail();
  }
  if (scope == "call") {
    Statement rows = store_.Prepare("SELECT number, start_time FROM call_log");
    if (!rows.IsValid()) return fail();
    Statement::StepResult step;
    while ((step = rows.Step()) == Statement::StepResult::Row)
      keys.insert(CallKey(rows.ColumnText16(0), FileTime{static_cast<uint64_t>(rows.ColumnInt(1))}));
    return step == Statement::StepResult::Done || fail();
  }
  Statement rows = store_.Prepare("SELECT key FROM import_keys WHERE scope = ?1");
  if (!rows.IsValid()) return fail();
  rows.Bind(1, std::string_view(scope));
  Statement::StepResult step;
  while ((step = rows.Step()) == Statement::StepResult::Row) keys.insert(rows.ColumnText(0));
  return step == Statement::StepResult::Done || fail();
}

std::unordered_set<std::string>& ImportSession::Keys(const std::string& scope, std::string& error, bool& ok) {
  auto [it, inserted] = keys_.try_emplace(scope);
  ok = !inserted || LoadKeys(scope, it->second, error);
  return it->second;
}

bool ImportSession::RememberKey(const std::string& scope, const std::string& key, std::string& error) {
  insertKey_.Reset();
  insertKey_.Bind(1, std::string_view(scope)).Bind(2, std::string_view(key));
  if (insertKey_.Run()) return true;
  error = "store.db: cannot add to import_keys: " + store_.LastError();
  return false;
}

PimItemWriter& ImportSession::PimWriter(const PimFolderSchema& schema) {
  auto& writer = pimWriters_[schema.table];
  if (!writer) writer = std::make_unique<PimItemWriter>(store_, schema);
  return *writer;
}

MessageStoreWriter& ImportSession::MessageWriter() {
  if (!messageWriter_) messageWriter_ = std::make_unique<MessageStoreWriter>(store_);
  return *messageWriter_;
}

bool ImportSession::AddPimItem(const PimItem& item, const std::string& key, FileCounts& counts, std::string& error) {
  const std::string scope(item.Schema().fixtureKey);
  bool ok = true;
  auto& keys = Keys(scope, error, ok);
  if (!ok) return false;
  if (keys.contains(key)) {
    ++counts.alreadyThere;
    return true;
  }
  if (!PimWriter(item.Schema()).Add(item.Values(), /*unreadable=*/false, error) || !RememberKey(scope, key, error))
    return false;
  keys.insert(key);
  ++counts.added;
  return true;
}

bool ImportSession::MakeAttachmentFolder(std::string& error) {
  if (attachmentFolderMade_ || !device_.settings.messagingAvailable) return true;
  std::filesystem::path folder = device_.FileSystemRoot();
  for (const char* component : kAttachmentFolder) {
    folder /= component;
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) continue;
    if (!std::filesystem::create_directory(folder, ec)) {
      error = "cannot create the attachment folder: " + ec.message();
      return false;
    }
    RecordCreatedPath(folder);
  }
  attachmentFolderMade_ = true;
  return true;
}

std::optional<int64_t> ImportSession::FindOrAddStore(const std::u16string& name, std::string& error) {
  Statement find = store_.Prepare("SELECT id FROM msg_stores WHERE display_name = ?1 ORDER BY id LIMIT 1");
  if (!find.IsValid()) {
    error = "store.db: " + store_.LastError();
    return std::nullopt;
  }
  find.Bind(1, std::u16string_view(name));
  if (find.Step() == Statement::StepResult::Row) return find.ColumnInt(0);
  StoreRecord record;
  record.displayName = name;
  return MessageWriter().AddStore(record, error);
}

std::optional<int64_t> ImportSession::Folder(const std::u16string& storeName, const std::u16string& folderPath,
                                             std::string& error) {
  if (auto known = folders_.find({storeName, folderPath}); known != folders_.end()) return known->second;
  if (!MakeAttachmentFolder(error)) return std::nullopt;
  const auto storeId = FindOrAddStore(storeName, error);
  if (!storeId) return std::nullopt;
  // Every folder of the path from the top is made when missing: "Inbox\Work"
  // needs "Inbox" too.
  std::optional<int64_t> folderId;
  std::size_t end = 0;
  std::size_t from = 0;
  do {
    end = folderPath.find(u'\\', from);
    from = end + 1;
    const std::u16string name = folderPath.substr(0, end);
    Statement find = store_.Prepare("SELECT id FROM msg_folders WHERE store_id = ?1 AND name = ?2");
    if (!find.IsValid()) {
      error = "store.db: " + store_.LastError();
      return std::nullopt;
    }
    find.Bind(1, *storeId).Bind(2, std::u16string_view(name));
    if (find.Step() == Statement::StepResult::Row) {
      folderId = find.ColumnInt(0);
    } else {
      folderId = MessageWriter().AddFolder(*storeId, name, StandardFolderKind(Utf16ToUtf8(name)), error);
      if (!folderId) return std::nullopt;
    }
  } while (end != std::u16string::npos);
  folders_[{storeName, folderPath}] = *folderId;
  return folderId;
}

bool ImportSession::AddMessage(const std::u16string& storeName, int64_t folderId, const MessageItem& message,
                               const std::string& key, FileCounts& counts, std::string& error) {
  const bool isSms = storeName == kSmsStoreName;
  const std::string scope = isSms ? "sms" : "email:" + Utf16ToUtf8(storeName);
  bool ok = true;
  auto& keys = Keys(scope, error, ok);
  if (!ok) return false;
  if (keys.contains(key)) {
    ++counts.alreadyThere;
    return true;
  }
  if (!MessageWriter().AddMessage(folderId, message.record, message.recipients, message.attachments, error))
    return false;
  if (!isSms && !RememberKey(scope, key, error)) return false;
  keys.insert(key);
  ++counts.added;
  return true;
}

bool ImportSession::AddCall(const CallRecord& call, FileCounts& counts, std::string& error) {
  bool ok = true;
  auto& keys = Keys("call", error, ok);
  if (!ok) return false;
  const std::string key = CallKey(call.number.value_or(u""), call.start);
  if (keys.contains(key)) {
    ++counts.alreadyThere;
    return true;
  }
  if (!MessageWriter().AddCall(call, error)) return false;
  keys.insert(key);
  ++counts.added;
  return true;
}

}  // namespace host
