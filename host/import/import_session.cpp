/*
 * Runs one import as a single write transaction on a device's store.db. Open begins the
 * transaction, the Add methods put in contacts, appointments, tasks, messages and calls, and
 * Commit ends it and then moves the staged files into place; a session destroyed before that rolls
 * back. Each item is first looked up so that a repeated import adds nothing twice: PIM items and
 * mail through import_keys, which also lets them be rewritten, SMS and calls through sets of keys
 * made from the rows themselves.
 */
#include "host/import/import_session.h"

#include "base/text.h"
#include "host/device_reader/device_reader.h"
#include "host/import/import_stop.h"
#include "host/import/import_text.h"
#include "host/store/pim/ole_date.h"
#include "host/time/civil_time.h"

namespace host {

namespace {

constexpr std::u16string_view kSmsStoreName = u"SMS";

// Where the device's messaging keeps attachment files, below fs/.
constexpr const char* kAttachmentFolder[] = {"Program Files", "Connections", "Mail Attachments"};

std::string TimeText(FileTime time) { return std::to_string(time.ticks); }

// A key the readers make of an item's text when it brings no identifier.
bool IsContentKey(std::string_view key) { return key.starts_with("content:"); }

// Gives a property as text, empty when the schema lacks it, it is unset or it is neither text nor
// a number. A date of 1.5 becomes "1.500000"; six decimals of a day are under a tenth of a second,
// so starts a second apart stay distinct. The result ends up in stored match texts, so another
// format would no longer match them.
std::string PropertyText(const PimItem& item, std::string_view name) {
  const auto index = FindPimProperty(item.Schema(), name);
  if (!index) return {};
  const PimValue& value = item.Values()[*index];
  if (const auto* text = std::get_if<std::u16string>(&value)) return Utf16ToUtf8(*text);
  if (const auto* date = std::get_if<double>(&value)) return std::to_string(*date);
  return {};
}

// What finds an item without a UID again: a contact by its name, an event
// by its summary and start; nothing for a task, or an item with neither.
std::string MatchText(const PimItem& item) {
  std::string text;
  const auto add = [&](std::string_view name) { text.append(PropertyText(item, name)).push_back('\x1f'); };
  if (&item.Schema() == &kContactsSchema) {
    for (std::string_view name : {"Title", "FirstName", "MiddleName", "LastName", "Suffix"}) add(name);
  } else if (&item.Schema() == &kCalendarSchema) {
    add("Subject");
    add("Start");
  } else {
    return {};
  }
  // Each property adds a separator even when it is empty, so a first name never passes for a last
  // name. A contact without any name is thus five separators, which must not match every other
  // nameless contact.
  if (text.find_first_not_of('\x1f') == std::string::npos) return {};
  return text;
}

// A field as its length, ':' and its bytes, so that no two messages' fields
// run together into the same bytes.
void AppendField(std::string& out, std::string_view field) {
  // "ab" and "c" give "2:ab1:c", while "a" and "bc" give "1:a2:bc".
  out.append(std::to_string(field.size())).push_back(':');
  out.append(field);
}

// A missing field is "-", which no length-prefixed field can be.
void AppendField(std::string& out, const std::optional<std::u16string>& field) {
  // A field that is there but empty gives "0:", so it still differs from a missing one.
  if (field)
    AppendField(out, Utf16ToUtf8(*field));
  else
    out.append("-");
}

// A fingerprint of what a mail message says: its fields, text, recipients
// and attachments. Its raw text is left out, as are its flags: exports of
// one message differ in line ends and in what the program that kept it
// marked it with, and neither is an edit of the message.
std::string MessageFingerprint(const MessageItem& message) {
  // The result is stored with the message's entry and compared by later imports. Any change to the
  // fields, their order or their form here makes every message imported before look edited.
  const MessageRecord& r = message.record;
  std::string bytes;
  AppendField(bytes, r.subject);
  AppendField(bytes, r.sender);
  AppendField(bytes, r.senderName);
  // A missing time goes in as the text "-", giving "1:-", which no count of ticks can give.
  AppendField(bytes, r.delivered ? TimeText(*r.delivered) : "-");
  if (r.body) {
    // With the carriage returns taken out, "a\r\nb" and "a\nb" count as the same body.
    std::u16string body = *r.body;
    std::erase(body, u'\r');
    AppendField(bytes, std::optional<std::u16string>(std::move(body)));
  } else {
    AppendField(bytes, r.body);
  }
  for (const auto& recipient : message.recipients) {
    AppendField(bytes, recipient.name);
    AppendField(bytes, recipient.address);
  }
  // Ends the recipients. A field begins with a digit or "-", so this mark cannot be taken for one,
  // and a recipient's two fields cannot pass for an attachment's name and data.
  bytes.push_back('|');
  for (const auto& attachment : message.attachments) {
    AppendField(bytes, attachment.name);
    AppendField(bytes, std::string_view(reinterpret_cast<const char*>(attachment.data.data()), attachment.data.size()));
  }
  return ContentKey(bytes);
}

}  // namespace

// A name that the schema does not have is passed over without a word, so a misspelt one loses its
// value.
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
  // Beginning rolls back what an import killed half-way left in store.db;
  // with the write lock held, its staging place can go too.
  if (!session->Begin(error)) return nullptr;
  FileStaging::RemoveLeftovers(session->device_.root);
  return session;
}

// importKeys_ is given the member store_, not the argument, which has been moved from; it keeps a
// reference to it for as long as the session lives.
ImportSession::ImportSession(Device device, Database store)
    : device_(std::move(device)), store_(std::move(store)), importKeys_(store_), staging_(device_.root) {}

ImportSession::~ImportSession() {
  // The statements go before the rollback so that it is not held up by them.
  pimWriters_.clear();
  messageWriter_.reset();
  importKeys_.Close();
  // Also reached when Begin or the COMMIT failed. Where no transaction is open the statement
  // merely fails, and its result is not looked at.
  if (!committed_) store_.Execute("ROLLBACK");
}

bool ImportSession::Begin(std::string& error) {
  // IMMEDIATE takes the write lock at once, so that another writer is met here and not at some
  // item in the middle of the import.
  if (!store_.Execute("BEGIN IMMEDIATE")) {
    error = "store.db: " + store_.LastError();
    return false;
  }
  // A device made before any import may lack tables; making them is part of
  // the transaction.
  if (!WritePimStoreSchema(store_, error) || !WriteMessageStoreSchema(store_, error)) return false;
  return importKeys_.Prepare(error);
}

// Each public Add method calls this first, before it writes anything, so a stop signal takes
// effect between two items. A false return is meant to end the import; the rows written so far go
// with the rollback.
bool ImportSession::TakeItem(std::string& error) {
  CountImportedItem();
  if (const auto signal = ImportStopSignal()) {
    error = InterruptedText(*signal);
    return false;
  }
  return true;
}

bool ImportSession::Commit(std::string& error) {
  // The last point at which a signal can still undo everything; after the COMMIT none is looked
  // for.
  if (const auto signal = ImportStopSignal()) {
    error = InterruptedText(*signal);
    return false;
  }
  pimWriters_.clear();
  messageWriter_.reset();
  importKeys_.Close();
  if (!store_.Execute("COMMIT")) {
    error = "store.db: cannot commit the import: " + store_.LastError();
    return false;
  }
  // Set before the files are moved, since the rows can no longer be rolled back. When the move
  // fails, the caller gets false although the database part stands.
  committed_ = true;
  return staging_.MoveIntoPlace(error);
}

double ImportSession::LocalOleDate(FileTime utc) const {
  const int64_t utcMs = FileTimeToUnixMilliseconds(utc);
  const int64_t offset = ZoneOffsetAtUtc(device_.settings.timeZone, utcMs).value_or(0);
  const int64_t localMs = utcMs + offset;
  // Division rounds towards zero, so a time before 1970 needs a step down: -1500 ms gives -1 with
  // a remainder of -500, and becomes second -2. Fractions of a second are dropped.
  int64_t seconds = localMs / 1000;
  if (localMs % 1000 < 0) --seconds;
  return CivilToOleDate(UnixSecondsToCivil(seconds));
}

// Takes the zone's offset off a wall-clock time in milliseconds: at an offset of 3600000, local
// 7200000 is 3600000 in UTC. Where the zone gives no offset, the time is taken as UTC.
FileTime ImportSession::LocalWallClockToUtc(int64_t localMs) const {
  const int64_t offset = ZoneOffsetAtLocal(device_.settings.timeZone, localMs).value_or(0);
  return UnixMillisecondsToFileTime(localMs - offset);
}

// The text comes last, so line breaks inside it shift neither of the other parts. AddMessage
// compares the key its caller passes with keys made here from the rows, so for SMS both must be
// made alike.
std::string ImportSession::SmsKey(std::u16string_view address, FileTime time, std::u16string_view text) {
  return Utf16ToUtf8(address) + '\n' + TimeText(time) + '\n' + Utf16ToUtf8(text);
}

// Only number and start count: a call that differs in nothing else is held to be the same one.
std::string ImportSession::CallKey(std::u16string_view number, FileTime start) {
  return Utf16ToUtf8(number) + '\n' + TimeText(start);
}

bool ImportSession::LoadContentKeys(const std::string& scope, std::unordered_set<std::string>& keys, std::string& error) {
  // Returns false in every case, so that it can stand after "||" where the reading did not reach
  // its end.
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
  return true;
}

// Reads a scope's keys from the store at its first use only. From then on the callers insert the
// key of each row they add, which also catches an item that occurs twice within one import.
std::unordered_set<std::string>& ImportSession::ContentKeys(const std::string& scope, std::string& error, bool& ok) {
  auto [it, inserted] = contentKeys_.try_emplace(scope);
  ok = !inserted || LoadContentKeys(scope, it->second, error);
  return it->second;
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
  if (!TakeItem(error)) return false;
  const std::string scope(item.Schema().fixtureKey);
  // Only an item without an identifier may be found by its name or start. One with a UID that is
  // not listed is new, even if it shares its name with another.
  const std::string match = IsContentKey(key) ? MatchText(item) : std::string();
  bool found = true;
  const auto earlier = importKeys_.Find(scope, key, match, found, error);
  if (!found) return false;
  PimItemWriter& writer = PimWriter(item.Schema());
  if (earlier && earlier->itemId == 0) {
    // Brought in before rows were kept with their keys: left as it is.
    ++counts.unchanged;
    return true;
  }
  if (earlier) {
    // Three answers are told apart: `found` false is a failed read, an empty result means the row
    // is gone, and otherwise the value says whether the row already has these values.
    const auto holds = writer.Holds(earlier->itemId, item.Values(), found, error);
    if (!found) return false;
    if (holds) {
      if (*holds) {
        ++counts.unchanged;
      } else {
        if (!writer.Update(earlier->itemId, item.Values(), error)) return false;
        ++counts.updated;
      }
      // An item found by its match text sits under the key of its former text. The entry moves to
      // the new key, so that the next import finds it directly; this is done even when the row
      // needed no change.
      return earlier->key == key || importKeys_.Replace(scope, earlier->key, {key, earlier->itemId, {}, {}}, error);
    }
    // Its row has gone: the item is added again under the same entry.
  }
  if (!writer.Add(item.Values(), /*unreadable=*/false, error)) return false;
  // The row's id is taken straight after the Add, before another insert can change it.
  const ImportedItem added{key, store_.LastInsertRowId(), {}, match};
  if (!(earlier ? importKeys_.Replace(scope, earlier->key, added, error) : importKeys_.Add(scope, added, error)))
    return false;
  ++counts.added;
  return true;
}

bool ImportSession::MakeAttachmentFolder(std::string& error) {
  // The work is done at most once a session, and not at all for a device without messaging.
  if (attachmentFolderMade_ || !device_.settings.messagingAvailable) return true;
  std::filesystem::path whole, folder;
  for (const char* component : kAttachmentFolder) whole /= component;
  for (const auto& component : whole) {
    folder /= component;
    const DeviceEntry entry = LookAt(device_.FileSystemRoot(), folder);
    if (entry == DeviceEntry::Folder) continue;
    if (entry != DeviceEntry::Missing) {
      error = "cannot make the attachment folder: \\" + folder.string() +
              " is a link or no folder (an import writes through no link)";
      return false;
    }
    // The missing folders wait in the staging place with the rest.
    if (!staging_.MakeFolder(whole, error)) return false;
    // The staged path includes all the folders below, and nothing can exist beneath a missing one,
    // so there is no more to look at.
    break;
  }
  attachmentFolderMade_ = true;
  return true;
}

std::optional<int64_t> ImportSession::FindOrAddStore(const std::u16string& name, std::string& error) {
  // Where several stores share the name, the lowest id is taken, so that each import picks the
  // same one.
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
  // For "Inbox\Work" the first round finds the separator at 5 and looks for "Inbox"; the second
  // finds none and takes the whole path as the name, since folders are stored under their full
  // path. `from` then wraps to 0, which does no harm because the loop ends. The last round's id is
  // the one returned.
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
  if (!TakeItem(error)) return false;
  // Mail is listed by store, so the same message in two stores is two items. An SMS has no entry
  // to rewrite: with another text it has another key and is added as new.
  if (storeName != kSmsStoreName) return AddEmail("email:" + Utf16ToUtf8(storeName), folderId, message, key, counts, error);
  bool ok = true;
  auto& keys = ContentKeys("sms", error, ok);
  if (!ok) return false;
  if (keys.contains(key)) {
    ++counts.unchanged;
    return true;
  }
  if (!MessageWriter().AddMessage(folderId, message.record, message.recipients, message.attachments, error))
    return false;
  keys.insert(key);
  ++counts.added;
  return true;
}

bool ImportSession::AddEmail(const std::string& scope, int64_t folderId, const MessageItem& message,
                             const std::string& key, FileCounts& counts, std::string& error) {
  bool found = true;
  const auto earlier = importKeys_.Find(scope, key, {}, found, error);
  if (!found) return false;
  if (earlier && earlier->itemId == 0) {
    ++counts.unchanged;  // brought in before rows were kept with their keys
    return true;
  }
  std::string content = MessageFingerprint(message);
  // The fingerprint kept with the entry decides this alone; the message's row is not read.
  if (earlier && earlier->content == content) {
    ++counts.unchanged;
    return true;
  }
  if (earlier) {
    // No value means failure, and false means that the row is gone. The call is not given
    // `folderId`, which counts only for a message that is added.
    const auto replaced = MessageWriter().ReplaceMessage(earlier->itemId, message.record, message.recipients,
                                                         message.attachments, error);
    if (!replaced) return false;
    if (*replaced) {
      ++counts.updated;
      return importKeys_.Replace(scope, key, {key, earlier->itemId, std::move(content), {}}, error);
    }
  }
  // New, or its row has gone.
  const auto id = MessageWriter().AddMessage(folderId, message.record, message.recipients, message.attachments, error);
  if (!id) return false;
  // `content` is still whole here, as the only earlier move from it is on a path that returns.
  const ImportedItem added{key, *id, std::move(content), {}};
  if (!(earlier ? importKeys_.Replace(scope, key, added, error) : importKeys_.Add(scope, added, error))) return false;
  ++counts.added;
  return true;
}

bool ImportSession::AddCall(const CallRecord& call, FileCounts& counts, std::string& error) {
  if (!TakeItem(error)) return false;
  bool ok = true;
  auto& keys = ContentKeys("call", error, ok);
  if (!ok) return false;
  // A call without a number gets an empty one, so two such calls are told apart by their start
  // alone.
  const std::string key = CallKey(call.number.value_or(u""), call.start);
  if (keys.contains(key)) {
    ++counts.unchanged;
    return true;
  }
  if (!MessageWriter().AddCall(call, error)) return false;
  keys.insert(key);
  ++counts.added;
  return true;
}

}  // namespace host
