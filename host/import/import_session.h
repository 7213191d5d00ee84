#pragma once
// One import into a device: store.db opened for writing with one transaction
// around everything the import adds, the keys of the items already there (so
// a second import of the same file adds nothing), and the device's time zone
// for the local times the personal-information store keeps.
//
// Nothing is written until Commit(); a session that ends without it rolls
// everything back, so a failed import leaves the device as it was. Rows that
// were there before are never changed: the session only inserts.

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

  // Adds `item` unless an item of the same kind with `key` is there already;
  // counts either way. False, with `error`, when the store fails.
  bool AddPimItem(const PimItem& item, const std::string& key, FileCounts& counts, std::string& error);

  // The id of the folder `folderPath` ("Inbox", "Inbox\Work") of the store
  // named `storeName`, made with the store and any parent folders when
  // missing. The five standard names at the top carry their kind. A device
  // that gets messages also gets the folder its messaging keeps attachment
  // files in.
  std::optional<int64_t> Folder(const std::u16string& storeName, const std::u16string& folderPath,
                                std::string& error);

  // Adds a message to `folderId` unless a message with `key` is in the store
  // `storeName` already (keys of email are kept in the store; keys of text
  // messages are read from the rows of the "SMS" store).
  bool AddMessage(const std::u16string& storeName, int64_t folderId, const MessageItem& message,
                  const std::string& key, FileCounts& counts, std::string& error);

  // Adds a call unless one with `key` (see CallKey) is in the call log.
  bool AddCall(const CallRecord& call, FileCounts& counts, std::string& error);

  // A file or folder the import made in the device's file system: taken
  // away again when the session ends without Commit().
  void RecordCreatedPath(std::filesystem::path path) { createdPaths_.push_back(std::move(path)); }

  // Makes everything added permanent. False, with `error`, when it cannot be.
  bool Commit(std::string& error);

  // The duplicate keys of text messages and calls, from their own fields.
  static std::string SmsKey(std::u16string_view address, FileTime time, std::u16string_view text);
  static std::string CallKey(std::u16string_view number, FileTime start);

 private:
  ImportSession(Device device, Database store);
  bool Begin(std::string& error);
  std::unordered_set<std::string>& Keys(const std::string& scope, std::string& error, bool& ok);
  bool LoadKeys(const std::string& scope, std::unordered_set<std::string>& keys, std::string& error);
  bool RememberKey(const std::string& scope, const std::string& key, std::string& error);
  PimItemWriter& PimWriter(const PimFolderSchema& schema);
  MessageStoreWriter& MessageWriter();
  std::optional<int64_t> FindOrAddStore(const std::u16string& name, std::string& error);
  bool MakeAttachmentFolder(std::string& error);

  Device device_;
  Database store_;
  bool committed_ = false;
  bool attachmentFolderMade_ = false;
  std::map<std::string, std::unordered_set<std::string>> keys_;  // by scope, loaded on first use
  std::map<std::string_view, std::unique_ptr<PimItemWriter>> pimWriters_;  // by table
  std::unique_ptr<MessageStoreWriter> messageWriter_;
  Statement insertKey_;
  std::vector<std::filesystem::path> createdPaths_;  // in the order made
  std::map<std::pair<std::u16string, std::u16string>, int64_t> folders_;  // (store, folder path) to id
};

}  // namespace host
