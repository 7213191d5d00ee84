#pragma once
// The messaging library: its start, logons, the stores table, message stores,
// folders and their contents tables, messages with their properties, streams,
// recipient and attachment tables, and attachments.
//
// Each operation mirrors one call of the library:
//   MAPIInitialize / MAPIUninitialize     MapiLibrary::Initialize, ~MapiLibrary
//   MAPILogonEx                           MapiSession::LogonEx
//   IMAPISession::GetMsgStoresTable       MapiSession::GetMsgStoresTable
//   IMAPISession::OpenMsgStore            MapiSession::OpenMsgStore
//   IMAPISession::OpenEntry (a message)   MapiSession::OpenEntry
//   IMAPISession::Logoff                  MapiSession::Logoff
//   IMAPITable::SetColumns / QueryRows    MapiTable::SetColumns / QueryRows
//   IMsgStore::OpenEntry (a folder)       MsgStore::OpenEntry
//   IMAPIContainer::GetContentsTable      MapiFolder::GetContentsTable
//   IMAPIProp::GetProps / OpenProperty    MapiProp::GetProps / OpenProperty
//   HrGetOneProp                          HrGetOneProp
//   IMessage::GetRecipientTable           MapiMessage::GetRecipientTable
//   IMessage::GetAttachmentTable          MapiMessage::GetAttachmentTable
//   IMessage::OpenAttach                  MapiMessage::OpenAttach
//   IStream::Read                         Stream::Read
//   Release                               the destructor of every object
//   MAPIFreeBuffer                        the destructor of PropValueArray
//   FreeProws                             the destructor of RowSet
//
// Results are HResult codes (platform/pim.h): 0 or positive is success, negative
// failure. Objects may be released in any order; a released object's values
// (texts, entry ids) stay valid as long as the array or row set holding them.
// A text asked for with the Unicode type comes in UTF-16 whatever the flags
// say; a column of a folder's contents table asked for with the 8-bit type
// comes as the store holds it (see kPropTypeString8).

#include <cstdint>
#include <memory>
#include <span>

#include "platform/pim.h"
#include "platform/time.h"

namespace platform {

// ---- Results

// The store cannot answer now; the same call may be repeated.
inline constexpr HResult MAPI_E_BUSY = static_cast<HResult>(0x8004010Bu);
inline constexpr HResult kMapiErrorNotFound = static_cast<HResult>(0x8004010Fu);
inline constexpr HResult kMapiErrorNoAccess = static_cast<HResult>(0x80070005u);
inline constexpr HResult kMapiErrorInvalidParameter = static_cast<HResult>(0x80070057u);
inline constexpr HResult kMapiErrorInvalidEntryId = static_cast<HResult>(0x80040107u);
inline constexpr HResult kMapiErrorNotInitialized = static_cast<HResult>(0x80040605u);
// GetProps succeeded, but some of the values are missing (tagged as errors).
inline constexpr HResult kMapiWarningErrorsReturned = static_cast<HResult>(0x00040380u);

// ---- Flags

inline constexpr uint32_t MAPI_UNICODE = 0x80000000u;
inline constexpr uint32_t MAPI_BEST_ACCESS = 0x10u;
inline constexpr uint32_t MAPI_MODIFY = 0x1u;
inline constexpr uint32_t MAPI_CREATE = 0x2u;
// PR_MESSAGE_FLAGS: the message has not been sent yet.
inline constexpr int32_t MSGFLAG_UNSENT = 8;

// ---- Property tags: the property id in the high 16 bits, its type in the low 16.

inline constexpr uint32_t kPropTypeLong = 0x0003;
inline constexpr uint32_t kPropTypeError = 0x000A;
// A text as the store holds it: UTF-8 bytes, not checked, not zero-terminated
// (PropValue::utf8). A stored value that is not a text (a number, bytes)
// comes as UTF-16 instead, with the Unicode type in its tag.
inline constexpr uint32_t kPropTypeString8 = 0x001E;
inline constexpr uint32_t kPropTypeUnicode = 0x001F;
inline constexpr uint32_t kPropTypeFileTime = 0x0040;
inline constexpr uint32_t kPropTypeBinary = 0x0102;

constexpr uint32_t PropTag(uint32_t id, uint32_t type) { return (id << 16) | type; }
constexpr uint32_t PropId(uint32_t tag) { return tag >> 16; }
constexpr uint32_t PropType(uint32_t tag) { return tag & 0xFFFF; }

inline constexpr uint32_t PR_ENTRYID = 0x0FFF0102;
inline constexpr uint32_t PR_DISPLAY_NAME_W = 0x3001001F;
inline constexpr uint32_t PR_EMAIL_ADDRESS_W = 0x3003001F;
// A store's five standard folders.
inline constexpr uint32_t PR_CE_IPM_INBOX_ENTRYID = 0x81060102;
inline constexpr uint32_t PR_IPM_OUTBOX_ENTRYID = 0x35E20102;
inline constexpr uint32_t PR_CE_IPM_DRAFTS_ENTRYID = 0x81040102;
inline constexpr uint32_t PR_IPM_SENTMAIL_ENTRYID = 0x35E40102;
inline constexpr uint32_t PR_IPM_WASTEBASKET_ENTRYID = 0x35E30102;
// A message.
inline constexpr uint32_t PR_SUBJECT_W = 0x0037001F;
inline constexpr uint32_t PR_SENDER_NAME_W = 0x0C1A001F;
inline constexpr uint32_t PR_SENDER_EMAIL_ADDRESS_W = 0x0C1F001F;
inline constexpr uint32_t PR_MESSAGE_DELIVERY_TIME = 0x0E060040;
inline constexpr uint32_t PR_MESSAGE_FLAGS = 0x0E070003;
inline constexpr uint32_t PR_BODY_W = 0x1000001F;       // a stream of UTF-16 units
inline constexpr uint32_t PR_CE_MIME_TEXT = 0x81030102;  // a stream of bytes
// An attachment; the number is the first value of every attachment-table row.
inline constexpr uint32_t kPropAttachNumber = 0x0E210003;
inline constexpr uint32_t PR_ATTACH_FILENAME_W = 0x3704001F;
inline constexpr uint32_t PR_ATTACH_DATA_BIN = 0x37010102;  // a stream of bytes

// The stream interface OpenProperty hands out, {0000000C-0000-0000-C000-000000000046}.
inline constexpr Guid IID_IStream{0x0000000C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// ---- Values

// A binary value: a byte count and the bytes (an entry id, for one).
struct Binary {
  uint32_t byteCount = 0;
  const uint8_t* bytes = nullptr;

  std::span<const uint8_t> Span() const { return {bytes, byteCount}; }
};

// One property value as the library hands it out. Which member holds the
// value follows the type in `tag`; a property that is missing comes back
// with the error type and its code in `error`. Texts and bytes belong to the
// array or row set that holds the value.
struct PropValue {
  uint32_t tag = 0;
  int32_t longValue = 0;           // kPropTypeLong
  FileTime fileTime;               // kPropTypeFileTime (UTC)
  const char16_t* text = nullptr;  // kPropTypeUnicode, zero-terminated
  std::span<const unsigned char> utf8;  // kPropTypeString8
  Binary binary;                   // kPropTypeBinary
  HResult error = 0;               // kPropTypeError
};

struct MapiValueBufferState;
struct MapiRowSetState;

// Property values handed out by GetProps or HrGetOneProp, in the order of the
// tags asked for. Freed (MAPIFreeBuffer) when it goes out of scope.
class PropValueArray {
 public:
  uint32_t Count() const;
  std::span<const PropValue> Values() const;
  const PropValue& operator[](uint32_t index) const { return Values()[index]; }

  bool IsAllocated() const { return state_ != nullptr; }

  PropValueArray();
  PropValueArray(PropValueArray&&) noexcept;
  PropValueArray& operator=(PropValueArray&&) noexcept;
  ~PropValueArray();

 private:
  friend struct MapiValueBufferState;
  std::unique_ptr<MapiValueBufferState> state_;
};

// Rows handed out by QueryRows, each a list of values in the table's column
// order. Freed (FreeProws) when it goes out of scope.
class RowSet {
 public:
  uint32_t Count() const;
  std::span<const PropValue> Row(uint32_t index) const;

  bool IsAllocated() const { return state_ != nullptr; }

  RowSet();
  RowSet(RowSet&&) noexcept;
  RowSet& operator=(RowSet&&) noexcept;
  ~RowSet();

 private:
  friend struct MapiRowSetState;
  std::unique_ptr<MapiRowSetState> state_;
};

// ---- Objects

struct MapiLibraryState;
struct MapiSessionState;
struct MapiTableState;
struct MapiPropState;
struct MapiFolderState;
struct MapiStreamState;

// A byte stream over one property (IStream).
class Stream {
 public:
  // Reads up to `byteCount` bytes into `buffer`; `bytesRead` tells how many
  // came (0 at the end of the stream).
  HResult Read(void* buffer, uint32_t byteCount, uint32_t& bytesRead);

  bool IsOpen() const { return state_ != nullptr; }

  Stream();
  Stream(Stream&&) noexcept;
  Stream& operator=(Stream&&) noexcept;
  ~Stream();

 private:
  friend struct MapiStreamState;
  std::unique_ptr<MapiStreamState> state_;
};

// A table (IMAPITable): the stores of a session, the messages of a folder,
// the recipients or the attachments of a message. Its rows are fixed when
// the table is handed out.
class MapiTable {
 public:
  // Chooses the columns of every row from now on, in the order of `tags`; a
  // column the table does not know comes as a missing value.
  HResult SetColumns(std::span<const uint32_t> tags, uint32_t flags);
  // Reads up to `rowCount` rows from the current position on and moves past
  // them; an empty row set at the end of the table. MAPI_E_BUSY (with no
  // rows, the position unchanged) when the store cannot answer now.
  HResult QueryRows(int32_t rowCount, uint32_t flags, RowSet& rows);
  // Reads the next row as QueryRows(1) reads it, busy included, but hands
  // out values the table holds: they, their texts and their bytes stay
  // valid until the table is read again or released. An empty row at the
  // end of the table. A walk over a folder reads its rows this way without
  // a row set per row.
  HResult ReadRow(std::span<const PropValue>& row);

  bool IsOpen() const { return state_ != nullptr; }

  MapiTable();
  MapiTable(MapiTable&&) noexcept;
  MapiTable& operator=(MapiTable&&) noexcept;
  ~MapiTable();

 private:
  friend struct MapiTableState;
  std::unique_ptr<MapiTableState> state_;
};

// What stores, messages and attachments share (IMAPIProp).
class MapiProp {
 public:
  // One value per tag, in the order of `tags`. A missing property comes back
  // with the error type, and the result is then kMapiWarningErrorsReturned.
  HResult GetProps(std::span<const uint32_t> tags, uint32_t flags, PropValueArray& values);
  // Opens the property `tag` as a stream (`interfaceId` must be IID_IStream).
  // With MAPI_CREATE a property the object lacks opens as an empty stream;
  // nothing written to a stream is ever kept, whatever the flags.
  HResult OpenProperty(uint32_t tag, const Guid& interfaceId, uint32_t interfaceOptions, uint32_t flags,
                       Stream& stream);

  bool IsOpen() const { return state_ != nullptr; }

  MapiProp();
  MapiProp(MapiProp&&) noexcept;
  MapiProp& operator=(MapiProp&&) noexcept;
  ~MapiProp();

 protected:
  friend struct MapiPropState;
  std::unique_ptr<MapiPropState> state_;
};

class MapiFolder;
class MapiMessage;
class MapiAttach;

// The value of one property of `object` (HrGetOneProp): an array of one
// value, or failure when the property is missing.
HResult HrGetOneProp(MapiProp& object, uint32_t tag, PropValueArray& value);

// A message store (IMsgStore).
class MsgStore : public MapiProp {
 public:
  // Opens the folder with `entryId` (`interfaceId` null: the default).
  HResult OpenEntry(const Binary& entryId, const Guid* interfaceId, uint32_t flags, MapiFolder& folder);
};

// A folder (IMAPIFolder).
class MapiFolder {
 public:
  // One row per message of the folder, in the folder's order; its columns
  // start with PR_ENTRYID. They may be set to any of PR_ENTRYID,
  // PR_SUBJECT, PR_SENDER_NAME, PR_SENDER_EMAIL_ADDRESS (their texts in
  // either type), PR_MESSAGE_DELIVERY_TIME and PR_MESSAGE_FLAGS, which read
  // as the message's own values. A message that cannot be opened has every
  // column but PR_ENTRYID missing with kMapiErrorNoAccess. The rows are
  // read from the store as the table is read, the folder as it was when
  // the table was handed out.
  HResult GetContentsTable(uint32_t flags, MapiTable& table);

  bool IsOpen() const { return state_ != nullptr; }

  MapiFolder();
  MapiFolder(MapiFolder&&) noexcept;
  MapiFolder& operator=(MapiFolder&&) noexcept;
  ~MapiFolder();

 private:
  friend struct MapiFolderState;
  std::unique_ptr<MapiFolderState> state_;
};

// A message (IMessage).
class MapiMessage : public MapiProp {
 public:
  // One row per recipient: PR_DISPLAY_NAME_W, PR_EMAIL_ADDRESS_W.
  HResult GetRecipientTable(uint32_t flags, MapiTable& table);
  // One row per attachment: kPropAttachNumber, PR_ATTACH_FILENAME_W.
  HResult GetAttachmentTable(uint32_t flags, MapiTable& table);
  HResult OpenAttach(uint32_t attachmentNumber, const Guid* interfaceId, uint32_t flags, MapiAttach& attachment);
};

// An attachment (IAttach): its file name and its contents (PR_ATTACH_DATA_BIN).
class MapiAttach : public MapiProp {};

// One start of the messaging library, stopped when it goes out of scope.
class MapiLibrary {
 public:
  // `parameters` null: the defaults. Fails when the device has no messaging.
  static HResult Initialize(const void* parameters, MapiLibrary& library);

  bool IsStarted() const { return state_ != nullptr; }

  MapiLibrary();
  MapiLibrary(MapiLibrary&&) noexcept;
  MapiLibrary& operator=(MapiLibrary&&) noexcept;
  ~MapiLibrary();

 private:
  std::unique_ptr<MapiLibraryState> state_;
};

// A logon (IMAPISession). Every logon is a session of its own; several may
// be open at once.
class MapiSession {
 public:
  // Needs a started library. `profileName` and `password` null: the default
  // profile.
  static HResult LogonEx(intptr_t ownerWindow, const char16_t* profileName, const char16_t* password,
                         uint32_t flags, MapiSession& session);

  // One row per store, in the device's order: PR_ENTRYID, PR_DISPLAY_NAME_W.
  HResult GetMsgStoresTable(uint32_t flags, MapiTable& table);
  // `interfaceId` null: the default.
  HResult OpenMsgStore(intptr_t ownerWindow, const Binary& entryId, const Guid* interfaceId, uint32_t flags,
                       MsgStore& store);
  // Opens the message with `entryId`, in whichever store it is.
  HResult OpenEntry(const Binary& entryId, const Guid* interfaceId, uint32_t flags, MapiMessage& message);
  // Ends the logon; the session object still needs its release.
  HResult Logoff(intptr_t ownerWindow, uint32_t flags, uint32_t reserved);

  bool IsOpen() const { return state_ != nullptr; }

  MapiSession();
  MapiSession(MapiSession&&) noexcept;
  MapiSession& operator=(MapiSession&&) noexcept;
  ~MapiSession();

 private:
  std::unique_ptr<MapiSessionState> state_;
};

}  // namespace platform
