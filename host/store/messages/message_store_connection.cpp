// The messaging library's one connection to store.db, shared by every live
// session, with every statement prepared once.

#include <string>

#include "host/device/device.h"
#include "host/store/common/table_columns.h"
#include "host/store/messages/message_store_internal.h"

namespace platform::message_store_internal {

bool MessagingIsAvailable() {
  if (!host::HasCurrentDevice()) return false;
  return host::CurrentDevice().settings.messagingAvailable;
}

bool StoreConnection::Prepare() {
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

std::optional<std::u16string> TextColumn(const host::Statement& statement, int column) {
  if (statement.IsNull(column)) return std::nullopt;
  if (!statement.IsText(column)) return std::u16string(statement.ColumnText16(column));
  std::u16string text;
  host::AppendStoreText(statement.ColumnTextBytes(column), text);
  return text;
}

}  // namespace platform::message_store_internal
