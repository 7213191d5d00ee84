#pragma once
// One import into a device: store.db opened for writing with one transaction
// around everything the import adds or rewrites, the keys of the items
// earlier imports brought in (so a second import of the same file adds
// nothing, and one of an edited export rewrites what changed), the staging
// place of the files it brings, and the device's time zone for the local
// times the personal-information store keeps.
//
// Nothing is written until Commit(); a session that ends without it rolls
// everything back, so a failed or interrupted import leaves the device as it
// was. Opening a session first puts back a device that an import killed
// half-way left behind. Rows that no import brought in are never changed.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/device/device.h"
#include "host/import/file_staging.h"
#include "host/import/import_keys.h"
#include "host/import/import_log.h"
#include "host/store/common/database.h"
#include "host/store/messages/message_schema.h"
#include "host/store/pim/pim_schema.h"
#include "platform/time.h"

namespace host {

// One personal-information item being built: a value per property of its
// folder's schema, in the schema's order.
class PimItem {
 public:
  explicit PimItem(const PimFolderSchema& schema) : schema_(schema), values_(schema.properties.size()) {}
  const PimFolderSchema& Schema() const { return schema_; }
  std::span<const PimValue> Values() const { return values_; }
  // Sets the property `name` (one of the schema's; anything else is a
  // programming error and is ignored).
  void Set(std::string_view name, PimValue value);
  bool IsSet(std::string_view name) const;

 private:
  const PimFolderSchema& schema_;
  std::vector<PimValue> values_;
};

// A message with its recipient and attachment rows.
struct MessageItem {
  MessageRecord record;
  std::vector<RecipientRecord> recipients;
  std::vector<AttachmentRecord> attachments;
};

class ImportSession {
 public:
  // Opens the device in `dir` and begins the transaction; nothing, with
  // `error`, when `dir` is not a device or its store cannot be written.
  static std::unique_ptr<ImportSession> Open(const std::filesystem::path& dir, std::string& error);
  ~ImportSession();
  ImportSession(const ImportSession&) = delete;
  ImportSession& operator=(const ImportSession&) = delete;

  const Device& TheDevice() const { return device_; }

  // A UTC instant as the device-local DATE the PIM store keeps.
  double LocalOleDate(FileTime utc) const;
  // A device-local wall-clock time (Unix milliseconds of the local fields
  // read as UTC) as a UTC file time.
  FileTime LocalWallClockToUtc(int64_t localMs) const;

  // Adds `item`, or rewrites the item an earlier import brought in that it
  // stands for: the one with `key` (a "uid:" key, or one of the item's text),
  // else for an item without a UID the one item carrying its match text (a
  // contact's name, an event's summary and start). Counts what it did.
  // False, with `error`, when the store fails or the import was asked to
  // stop.
  bool AddPimItem(const PimItem& item, const std::string& key, FileCounts& counts, std::string& error);

  // The id of the folder `folderPath` ("Inbox", "Inbox\Work") of the store
  // named `storeName`, made with the store and any parent folders when
  // missing. The five standard names at the top carry their kind. A device
  // that gets messages also gets the folder its messaging keeps attachment
  // files in.
  std::optional<int64_t> Folder(const std::u16string& storeName, const std::u16string& folderPath,
                                std::string& error);

  // Adds a message to `folderId` unless a message with `key` is in the store
  // `storeName` already; a mail message brought in by an earlier import is
  // rewritten when its content changed (keys of email are kept in the store;
  // keys of text messages are read from the rows of the "SMS" store, and a
  // text message is never rewritten: its key is its content).
  bool AddMessage(const std::u16string& storeName, int64_t folderId, const MessageItem& message,
                  const std::string& key, FileCounts& counts, std::string& error);

  // Adds a call unless one with `key` (see CallKey) is in the call log.
  bool AddCall(const CallRecord& call, FileCounts& counts, std::string& error);

  // Where the files and folders the import brings into fs/ wait until
  // Commit() moves them into place.
  FileStaging& Staging() { return staging_; }

  // One more item taken (a file, a folder): false, with `error`, when the
  // import was asked to stop.
  bool TakeItem(std::string& error);

  // Makes everything added permanent and moves the staged files into
  // place. False, with `error`, when it cannot be.
  bool Commit(std::string& error);
  // Whether the store's transaction has committed (a Commit() that failed
  // after it could not put every staged file in place).
  bool Committed() const { return committed_; }

  // The duplicate keys of text messages and calls, from their own fields.
  static std::string SmsKey(std::u16string_view address, FileTime time, std::u16string_view text);
  static std::string CallKey(std::u16string_view number, FileTime start);

 private:
  ImportSession(Device device, Database store);
  bool Begin(std::string& error);
  std::unordered_set<std::string>& ContentKeys(const std::string& scope, std::string& error, bool& ok);
  bool LoadContentKeys(const std::string& scope, std::unordered_set<std::string>& keys, std::string& error);
  bool AddEmail(const std::string& scope, int64_t folderId, const MessageItem& message, const std::string& key,
                FileCounts& counts, std::string& error);
  PimItemWriter& PimWriter(const PimFolderSchema& schema);
  MessageStoreWriter& MessageWriter();
  std::optional<int64_t> FindOrAddStore(const std::u16string& name, std::string& error);
  bool MakeAttachmentFolder(std::string& error);

  Device device_;
  Database store_;
  bool committed_ = false;
  bool attachmentFolderMade_ = false;
  ImportKeys importKeys_;
  // Of text messages and calls, read from their rows: by scope, on first use.
  std::map<std::string, std::unordered_set<std::string>> contentKeys_;
  std::map<std::string_view, std::unique_ptr<PimItemWriter>> pimWriters_;  // by table
  std::unique_ptr<MessageStoreWriter> messageWriter_;
  FileStaging staging_;
  std::map<std::pair<std::u16string, std::u16string>, int64_t> folders_;  // (store, folder path) to id
};

}  // namespace host
