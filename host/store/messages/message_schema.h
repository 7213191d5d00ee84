#pragma once
// The message stores and the call log of store.db.
//
//   msg_stores       one row per store, in the device's order (id)
//   msg_folders      every folder of a store: the five standard ones carry
//                    their kind (0 Inbox .. 4 Deleted Items), every other
//                    folder (subfolders, folders the user made) has none
//   msg_messages     one row per message, in each folder's order (id)
//   msg_recipients   the recipient rows of a message, in order (id)
//   msg_attachments  the attachments of a message, numbered from 0
//   call_log         one row per call, `position` counted from 0
//
// NULL is a property that is not set. Times are UTC file times (INTEGER),
// the MIME text, the plain-text body (UTF-16LE) and attachment contents are
// BLOBs. Fault columns (unopenable, busy, ...) are 0 or 1.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/store/common/database.h"
#include "platform/time.h"

namespace host {

inline constexpr int kStandardFolderCount = 5;

// The fixture's and the host's name of each standard folder, by kind.
inline constexpr std::string_view kStandardFolderNames[kStandardFolderCount] = {"Inbox", "Outbox", "Drafts",
                                                                                "Sent Items", "Deleted Items"};

// The kind of a standard folder's name; nothing for any other folder.
std::optional<int> StandardFolderKind(std::string_view name);

// Creates the tables (a StoreSchemaWriter).
bool WriteMessageStoreSchema(Database& store, std::string& error);

struct StoreRecord {
  std::optional<std::u16string> displayName;
  bool unopenable = false;
};

struct MessageRecord {
  std::optional<std::u16string> subject;
  std::optional<std::u16string> sender;      // the sender's address
  std::optional<std::u16string> senderName;
  std::optional<FileTime> delivered;         // UTC
  std::optional<int32_t> flags;
  std::optional<std::string> mime;           // bytes
  std::optional<std::u16string> body;
  bool unopenable = false;
  bool noEntryId = false;                    // its own PR_ENTRYID cannot be read
  bool busy = false;                         // the next row read after it answers busy once
  bool mimeUnavailable = false;
  bool bodyUnavailable = false;
  bool recipientTableUnavailable = false;
};

struct RecipientRecord {
  std::optional<std::u16string> name;
  std::optional<std::u16string> address;
};

struct AttachmentRecord {
  std::optional<std::u16string> name;
  std::vector<uint8_t> data;
};

struct CallRecord {
  FileTime start;  // UTC
  FileTime end;
  int32_t direction = 0;
  std::optional<std::u16string> number;
  std::optional<std::u16string> name;
  std::optional<std::u16string> nameType;
  std::optional<std::u16string> note;
};

// Adds stores, folders, messages and calls, with one statement prepared for
// each kind of row. Every Add answers the new row's id, or nothing (with
// `error`) on failure.
class MessageStoreWriter {
 public:
  explicit MessageStoreWriter(Database& store);

  std::optional<int64_t> AddStore(const StoreRecord& store, std::string& error);
  // `kind` 0..4 for a standard folder, nothing for any other.
  std::optional<int64_t> AddFolder(int64_t storeId, std::u16string_view name, std::optional<int> kind,
                                   std::string& error);
  std::optional<int64_t> AddMessage(int64_t folderId, const MessageRecord& message,
                                    std::span<const RecipientRecord> recipients,
                                    std::span<const AttachmentRecord> attachments, std::string& error);
  // Rewrites the message `id` with its recipients and attachments, keeping
  // its id and its folder: true when done, false when there is no such
  // message, nothing (with `error`) when the store fails.
  std::optional<bool> ReplaceMessage(int64_t id, const MessageRecord& message, std::span<const RecipientRecord> recipients,
                      std::span<const AttachmentRecord> attachments, std::string& error);
  bool AddCall(const CallRecord& call, std::string& error);

 private:
  bool Fail(std::string_view what, std::string& error);
  std::nullopt_t NoRow(std::string_view what, std::string& error);
  // Adds the message as `id`, or under a new id when nothing.
  std::optional<int64_t> InsertMessage(std::optional<int64_t> id, int64_t folderId, const MessageRecord& message,
                                       std::span<const RecipientRecord> recipients,
                                       std::span<const AttachmentRecord> attachments, std::string& error);

  Database& store_;
  Statement insertStore_;
  Statement insertFolder_;
  Statement insertMessage_;
  Statement insertRecipient_;
  Statement insertAttachment_;
  Statement insertCall_;
  int64_t nextCallPosition_ = -1;  // read from the table on the first call added
};

}  // namespace host
