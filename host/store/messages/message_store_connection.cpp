// The messaging library's one connection to store.db, shared by every live
// session, with every statement prepared once.

#include <string>

#include "host/device/device.h"
#include "host/store/common/table_columns.h"
#include "host/store/messages/message_schema.h"
#include "host/store/messages/message_store_internal.h"

namespace platform::message_store_internal {

// Gets a session ready to read store.db. SharedConnection hands out the live connection when it
// belongs to the current device's file; otherwise it opens the file, has Prepare build the SQL
// that the other parts bind and step later, and remembers the result. TextColumn turns result
// columns into strings. Whether the device has messaging is a separate question: SharedConnection
// does not look at that setting.
bool MessagingIsAvailable() {
  if (!host::HasCurrentDevice()) return false;
  return host::CurrentDevice().settings.messagingAvailable;
}

bool StoreConnection::Prepare() {
  using host::message_tables::Attachments, host::message_tables::Folders, host::message_tables::Messages,
      host::message_tables::Recipients, host::message_tables::Stores;
  const host::TableColumns stores(database, Stores::table);
  const host::TableColumns folders(database, Folders::table);
  const host::TableColumns messages(database, Messages::table);
  const host::TableColumns recipients(database, Recipients::table);
  const host::TableColumns attachments(database, Attachments::table);
  listStores = database.Prepare(std::string("SELECT ") + Stores::id + ", " + stores(Stores::displayName) + " FROM " +
                                Stores::table + " ORDER BY " + Stores::id);
  readStore = database.Prepare("SELECT " + stores.List({Stores::displayName, Stores::unopenable}) + " FROM " +
                               Stores::table + " WHERE " + Stores::id + " = ?1");
  storeFolders = database.Prepare(std::string("SELECT ") + Folders::id + ", " + folders(Folders::kind) + " FROM " +
                                  Folders::table + " WHERE " + folders(Folders::storeId) + " = ?1 AND " +
                                  folders(Folders::kind) + " IS NOT NULL ORDER BY " + folders(Folders::kind));
  readFolder = database.Prepare("SELECT " + folders(Folders::storeId) + " FROM " + Folders::table + " WHERE " +
                                Folders::id + " = ?1");
  // The column order is a contract with ContentsRows, which reads by fixed index: the id is 0,
  // busy 1, unopenable 2, and so on to the flags at 7.
  contentsSql = std::string("SELECT ") + Messages::id + ", " +
                messages.List({Messages::busy, Messages::unopenable, Messages::subject, Messages::sender,
                               Messages::senderName, Messages::delivered, Messages::flags}) +
                " FROM " + Messages::table + " WHERE " + messages(Messages::folderId) + " = ?1 ORDER BY " +
                Messages::id;
  // Used by readMessage and the walk, so that their rows share one layout. Five properties, two
  // typeof tests and five markers make the 12 of kMessageColumnCount. The tests tell whether a
  // MIME text or body is stored as a BLOB, without returning its contents.
  const std::string messageColumns =
      messages.List({Messages::subject, Messages::sender, Messages::senderName, Messages::delivered, Messages::flags}) +
      ", typeof(" + messages(Messages::mime) + ") = 'blob', typeof(" + messages(Messages::body) + ") = 'blob', " +
      messages.List({Messages::unopenable, Messages::noEntryId, Messages::mimeUnavailable, Messages::bodyUnavailable,
                     Messages::recipientTableUnavailable});
  readMessage =
      database.Prepare("SELECT " + messageColumns + " FROM " + Messages::table + " WHERE " + Messages::id + " = ?1");
  // The lower bound and the ascending order let StandOn start at any message and step on from
  // there: with ids 4, 7 and 9, binding 7 stands on 7 and one step leads to 9.
  walk.rows =
      database.Prepare("SELECT " + messageColumns + ", " + Messages::id + " FROM " + Messages::table + " WHERE " +
                       messages(Messages::folderId) + " = ?1 AND " + Messages::id + " >= ?2 ORDER BY " + Messages::id);
  // Columns count from 0, so the id, selected after the 12 message columns, has index 12.
  walk.idColumn = kMessageColumnCount;
  listRecipients = database.Prepare("SELECT " + recipients.List({Recipients::name, Recipients::address}) + " FROM " +
                                    Recipients::table + " WHERE " + recipients(Recipients::messageId) +
                                    " = ?1 ORDER BY " + Recipients::id);
  listAttachments = database.Prepare("SELECT " + attachments.List({Attachments::number, Attachments::name}) + " FROM " +
                                     Attachments::table + " WHERE " + attachments(Attachments::messageId) +
                                     " = ?1 ORDER BY " + attachments(Attachments::number));
  readAttachment = database.Prepare(std::string("SELECT ") + Attachments::id + ", " + attachments(Attachments::name) +
                                    " FROM " + Attachments::table + " WHERE " + attachments(Attachments::messageId) +
                                    " = ?1 AND " + attachments(Attachments::number) + " = ?2");
  // contentsSql is only text at this point; GetContentsTable checks the statement it prepares from
  // it.
  for (const host::Statement* s : {&listStores, &readStore, &storeFolders, &readFolder, &readMessage, &walk.rows,
                                   &listRecipients, &listAttachments, &readAttachment})
    if (!s->IsValid()) return false;
  return true;
}

Connection SharedConnection() {
  // Weak, so that the connection closes with its last holder instead of staying open until the
  // process ends.
  static std::weak_ptr<StoreConnection> shared;
  if (!host::HasCurrentDevice()) return nullptr;
  const auto path = host::CurrentDevice().StorePath();
  // After a change of device the path differs and a new connection is opened, while older holders
  // keep theirs.
  if (auto connection = shared.lock(); connection && connection->path == path) return connection;
  auto database = host::Database::Open(path, host::OpenMode::ReadOnly);
  if (!database || !database->Execute("PRAGMA query_only = ON")) return nullptr;
  auto connection = std::make_shared<StoreConnection>(path, std::move(*database));
  if (!connection->Prepare()) return nullptr;
  // Remembered only once Prepare has succeeded, so a half-prepared connection is not handed out
  // later.
  shared = connection;
  return connection;
}

std::optional<std::u16string> TextColumn(const host::Statement& statement, int column) {
  // NULL stays apart from an empty text: SetText adds no property for the first and an empty
  // string for the second.
  if (statement.IsNull(column)) return std::nullopt;
  if (!statement.IsText(column)) return std::u16string(statement.ColumnText16(column));
  std::u16string text;
  host::AppendStoreText(statement.ColumnTextBytes(column), text);
  return text;
}

}  // namespace platform::message_store_internal
