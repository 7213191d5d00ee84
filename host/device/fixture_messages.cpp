// Message stores and the call log of a fixture, written to store.db:
//   "messaging": "available" | "unavailable"   (copied into device.json)
//   "stores": [{"name": "ActiveSync", "folders": {"Inbox": [message, ...], "Inbox\\Old": [...]}}, ...]
//   "callLog": "available" | "unavailable"     (copied into device.json)
//   "calls": [{"start": "...", "end": "...", "direction": "incoming", "number": "...", "name": "...",
//              "nameType": "w"}, ...]
//
// Stores, messages, recipients, attachments and calls keep the order given.
// The folders "Inbox", "Outbox", "Drafts", "Sent Items" and "Deleted Items"
// are the store's standard folders; a standard folder left out has no entry
// id in its store; every other folder is kept but is none of them.
//
// A message: "subject", "sender" (the address), "senderName", "delivered"
// (a device-local "YYYY-MM-DDTHH:MM[:SS]", a UTC time ending in "Z", or a
// file time as a whole number), "flags", "mime" (its bytes are the UTF-8 of
// the string), "body", "recipients" ([{"name", "address"}]), "attachments"
// ([{"name", "text" | "base64"}]). An absent key is a missing property.
// Faults: "unopenable", "noEntryId", "busy", "mimeUnavailable",
// "bodyUnavailable", "recipientTableUnavailable". A store: "name",
// "folders", faults "unopenable", "noDisplayName".
//
// A call: "start" and "end" (times as for "delivered"; absent: 0),
// "direction" ("missed", "incoming", "outgoing" or any whole number),
// "number", "name", "nameType", "note".

#include <cstdint>
#include <vector>

#include "core/text.h"
#include "host/device/fixture_sections.h"
#include "host/store/messages/message_schema.h"

namespace host {

namespace {

using Type = nlohmann::json::value_t;

// An absent key leaves `out` as it was, so a missing property stays different from an empty
// string. A JSON null is a present value of the wrong type and is refused.
bool ReadText(const nlohmann::json& object, const char* key, const std::string& where,
              std::optional<std::u16string>& out, std::string& error) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  const std::string field = where + "." + key;
  if (!ExpectType(*it, Type::string, field, error)) return false;
  out = Utf8ToUtf16(it->get<std::string>());
  if (!out) {
    error = field + ": not valid UTF-8";
    return false;
  }
  return true;
}

// Without the key, the record's own default stays; an explicit false overwrites it.
bool ReadFlag(const nlohmann::json& object, const char* key, const std::string& where, bool& out,
              std::string& error) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!ExpectType(*it, Type::boolean, where + "." + key, error)) return false;
  out = it->get<bool>();
  return true;
}

// Takes a whole number as a ready file time and hands a string to LocalTimeToUtc. An absent key
// succeeds and leaves `out` empty, so the caller decides what no time means.
bool ReadTime(const nlohmann::json& object, const char* key, const std::string& where, const FixtureContext& context,
              std::optional<FileTime>& out, std::string& error) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  // Parsed numbers from 0 up are unsigned, but JSON built in C++ from an int is signed, so both
  // forms are accepted. Negative numbers fall through to the error.
  if (it->is_number_unsigned() || (it->is_number_integer() && it->get<int64_t>() >= 0)) {
    // Clears the top bit so that the value also fits a signed 64-bit integer: 0x8000000000000005
    // becomes 5.
    out = FileTime{it->get<uint64_t>() & 0x7FFFFFFFFFFFFFFFull};
    return true;
  }
  if (it->is_string()) {
    // Dates alone are not allowed here, so "2008-01-01" fails while "2008-01-01T12:00" is read.
    out = context.LocalTimeToUtc(it->get<std::string>());
    if (out) return true;
  }
  error = where + "." + key +
          ": expected \"YYYY-MM-DDTHH:MM[:SS]\" (device-local), the same ending in \"Z\" (UTC), or a file time";
  return false;
}

// Base64 as the attachment's bytes.
bool DecodeBase64(const std::string& text, std::vector<uint8_t>& bytes) {
  std::string decoded;
  // The host:: prefix is needed: an unqualified call would find only this function, which hides
  // the string version in the outer namespace.
  if (!host::DecodeBase64(text, decoded)) return false;
  bytes.assign(decoded.begin(), decoded.end());
  return true;
}

// Appends one record per item in the given order, and an item with neither key still becomes a
// recipient. Each level adds to `where`, so a bad address is reported as, for example,
// stores[0].folders["Inbox"][2].recipients[1].address.
bool ReadRecipients(const nlohmann::json& message, const std::string& where, std::vector<RecipientRecord>& out,
                    std::string& error) {
  auto it = message.find("recipients");
  if (it == message.end()) return true;
  const std::string list = where + ".recipients";
  if (!ExpectType(*it, Type::array, list, error)) return false;
  for (std::size_t i = 0; i < it->size(); ++i) {
    const auto& item = (*it)[i];
    const std::string at = list + "[" + std::to_string(i) + "]";
    if (!ExpectType(item, Type::object, at, error) || !ExpectKnownKeys(item, {"name", "address"}, at, error))
      return false;
    // The reference holds only until the next emplace_back, which may move the records, so it is
    // filled within this round.
    RecipientRecord& recipient = out.emplace_back();
    if (!ReadText(item, "name", at, recipient.name, error) || !ReadText(item, "address", at, recipient.address, error))
      return false;
  }
  return true;
}

// An attachment may lack a name but must have contents, given either as text or as base64; both
// end as raw bytes in the record.
bool ReadAttachments(const nlohmann::json& message, const std::string& where, std::vector<AttachmentRecord>& out,
                     std::string& error) {
  auto it = message.find("attachments");
  if (it == message.end()) return true;
  const std::string list = where + ".attachments";
  if (!ExpectType(*it, Type::array, list, error)) return false;
  for (std::size_t i = 0; i < it->size(); ++i) {
    const auto& item = (*it)[i];
    const std::string at = list + "[" + std::to_string(i) + "]";
    if (!ExpectType(item, Type::object, at, error) || !ExpectKnownKeys(item, {"name", "text", "base64"}, at, error))
      return false;
    AttachmentRecord& attachment = out.emplace_back();
    if (!ReadText(item, "name", at, attachment.name, error)) return false;
    const bool hasText = item.contains("text");
    const bool hasBase64 = item.contains("base64");
    // Equal flags mean that both keys are there or neither is, so one test refuses both cases. An
    // empty attachment is still possible with "text": "".
    if (hasText == hasBase64) {
      error = at + ": give one of \"text\" or \"base64\"";
      return false;
    }
    const auto& contents = item.at(hasText ? "text" : "base64");
    if (!ExpectType(contents, Type::string, at + (hasText ? ".text" : ".base64"), error)) return false;
    const std::string text = contents.get<std::string>();
    if (hasText) {
      // The bytes are the string's UTF-8 as the JSON holds it, with no conversion to UTF-16 as the
      // name gets.
      attachment.data.assign(text.begin(), text.end());
    } else if (!DecodeBase64(text, attachment.data)) {
      error = at + ".base64: not valid base64";
      return false;
    }
  }
  return true;
}

// Reads the whole item into records first and calls the writer once at the end, so an item that
// fails a check adds nothing to the store. The folder must already exist, since its id is passed
// in.
bool WriteMessage(const nlohmann::json& item, const std::string& where, int64_t folderId, FixtureContext& context,
                  MessageStoreWriter& writer, std::string& error) {
  if (!ExpectType(item, Type::object, where, error)) return false;
  if (!ExpectKnownKeys(item,
                       {"subject", "sender", "senderName", "delivered", "flags", "mime", "body", "recipients",
                        "attachments", "unopenable", "noEntryId", "busy", "mimeUnavailable", "bodyUnavailable",
                        "recipientTableUnavailable"},
                       where, error))
    return false;
  MessageRecord message;
  if (!ReadText(item, "subject", where, message.subject, error) ||
      !ReadText(item, "sender", where, message.sender, error) ||
      !ReadText(item, "senderName", where, message.senderName, error) ||
      !ReadText(item, "body", where, message.body, error) ||
      !ReadTime(item, "delivered", where, context, message.delivered, error))
    return false;
  if (auto flags = item.find("flags"); flags != item.end()) {
    // The range covers the signed and the unsigned way of writing 32 bits. Both casts below keep
    // the bit pattern, so 4294967295 and -1 are stored as the same flags.
    if (!flags->is_number_integer() || flags->get<int64_t>() < INT32_MIN || flags->get<int64_t>() > UINT32_MAX) {
      error = where + ".flags: expected a 32-bit whole number";
      return false;
    }
    message.flags = static_cast<int32_t>(static_cast<uint32_t>(flags->get<int64_t>()));
  }
  if (auto mime = item.find("mime"); mime != item.end()) {
    if (!ExpectType(*mime, Type::string, where + ".mime", error)) return false;
    // Kept as bytes, unlike the body, which ReadText converts to UTF-16.
    message.mime = mime->get<std::string>();
  }
  if (!ReadFlag(item, "unopenable", where, message.unopenable, error) ||
      !ReadFlag(item, "noEntryId", where, message.noEntryId, error) ||
      !ReadFlag(item, "busy", where, message.busy, error) ||
      !ReadFlag(item, "mimeUnavailable", where, message.mimeUnavailable, error) ||
      !ReadFlag(item, "bodyUnavailable", where, message.bodyUnavailable, error) ||
      !ReadFlag(item, "recipientTableUnavailable", where, message.recipientTableUnavailable, error))
    return false;
  std::vector<RecipientRecord> recipients;
  std::vector<AttachmentRecord> attachments;
  if (!ReadRecipients(item, where, recipients, error) || !ReadAttachments(item, where, attachments, error))
    return false;
  // The writer returns a value on success, which is not needed here; only whether there is one
  // counts, and `error` is passed on for the other case.
  return writer.AddMessage(folderId, message, recipients, attachments, error).has_value();
}

// Goes from the outside in, because each level needs the id of the one above: the store is added
// first, then each folder with the store's id, then the folder's messages with the folder's id. By
// the time a bad folder or message is found, the store is already written, so a failure must end
// the whole device.
bool WriteStore(const nlohmann::json& item, const std::string& where, FixtureContext& context,
                MessageStoreWriter& writer, std::string& error) {
  if (!ExpectType(item, Type::object, where, error)) return false;
  if (!ExpectKnownKeys(item, {"name", "folders", "unopenable", "noDisplayName"}, where, error)) return false;
  StoreRecord store;
  bool noDisplayName = false;
  if (!ReadText(item, "name", where, store.displayName, error) ||
      !ReadFlag(item, "unopenable", where, store.unopenable, error) ||
      !ReadFlag(item, "noDisplayName", where, noDisplayName, error))
    return false;
  // Wins over "name": with both given, the name is still checked but the store is written without
  // one.
  if (noDisplayName) store.displayName.reset();
  const auto storeId = writer.AddStore(store, error);
  if (!storeId) return false;
  auto folders = item.find("folders");
  // A store without folders is complete at this point.
  if (folders == item.end()) return true;
  if (!ExpectType(*folders, Type::object, where + ".folders", error)) return false;
  // The JSON library keeps an object's keys sorted, so folders are added in the order of their
  // names, not as the fixture lists them: "Drafts" comes before "Inbox". The messages are in an
  // array and keep their order.
  for (const auto& [name, messages] : folders->items()) {
    const std::string folderWhere = where + ".folders[\"" + name + "\"]";
    if (!ExpectType(messages, Type::array, folderWhere, error)) return false;
    const auto folderName = Utf8ToUtf16(name);
    if (!folderName || folderName->empty()) {
      error = folderWhere + ": a folder needs a name in UTF-8";
      return false;
    }
    // The whole key is the folder's name. "Inbox\Old" is not split, and no "Inbox" is added for it
    // here. The kind is looked up with the UTF-8 key, the name is stored as UTF-16.
    const auto folderId = writer.AddFolder(*storeId, *folderName, StandardFolderKind(name), error);
    if (!folderId) return false;
    for (std::size_t i = 0; i < messages.size(); ++i)
      if (!WriteMessage(messages[i], folderWhere + "[" + std::to_string(i) + "]", *folderId, context, writer, error))
        return false;
  }
  return true;
}

// An absent key keeps the default of the call record.
bool ReadDirection(const nlohmann::json& call, const std::string& where, int32_t& out, std::string& error) {
  auto it = call.find("direction");
  if (it == call.end()) return true;
  // The upper limit is INT32_MAX, lower than for a message's flags, because the number is stored
  // as a signed value and not as a bit pattern.
  if (it->is_number_integer() && it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX) {
    out = static_cast<int32_t>(it->get<int64_t>());
    return true;
  }
  if (it->is_string()) {
    const auto name = it->get<std::string>();
    // The position in this list is the stored number, so the order must not change: "missed" is 0,
    // "incoming" 1 and "outgoing" 2.
    constexpr std::string_view kNames[] = {"missed", "incoming", "outgoing"};
    for (int32_t i = 0; i < 3; ++i) {
      if (kNames[i] == name) {
        out = i;
        return true;
      }
    }
  }
  error = where + ".direction: expected \"missed\", \"incoming\", \"outgoing\" or a 32-bit whole number";
  return false;
}

// Stores the word itself under `key` in the settings that become device.json. MakeAttachmentFolder
// later compares the "messaging" value with "unavailable", so the spelling must stay the same in
// both places.
bool WriteAvailability(const nlohmann::json& value, const char* key, FixtureContext& context, std::string& error) {
  if (!ExpectType(value, Type::string, key, error)) return false;
  const auto state = value.get<std::string>();
  if (state != "available" && state != "unavailable") {
    error = std::string(key) + ": expected \"available\" or \"unavailable\", found \"" + state + "\"";
    return false;
  }
  context.Settings()[key] = state;
  return true;
}

// Runs `write` inside one transaction: a large fixture is written in one go.
// A failure leaves it open; the whole device is thrown away then.
template <typename Write>
bool InTransaction(Database& store, const char* section, std::string& error, Write&& write) {
  if (!store.Execute("BEGIN")) {
    error = std::string(section) + ": " + store.LastError();
    return false;
  }
  // `write` has to set `error` itself, as nothing is added here. Since no ROLLBACK follows, the
  // caller must not go on to another section with the same database; WriteSections stops at the
  // first failure.
  if (!write()) return false;
  if (!store.Execute("COMMIT")) {
    error = std::string(section) + ": " + store.LastError();
    return false;
  }
  return true;
}

}  // namespace

bool WriteMessagingSetting(const nlohmann::json& value, FixtureContext& context, std::string& error) {
  return WriteAvailability(value, "messaging", context, error);
}

bool WriteCallLogSetting(const nlohmann::json& value, FixtureContext& context, std::string& error) {
  return WriteAvailability(value, "callLog", context, error);
}

// Expects the tables to exist already; WriteSections runs all the schemas before the first
// section. An empty array is valid and commits a transaction without rows.
bool WriteStoresSection(const nlohmann::json& value, FixtureContext& context, std::string& error) {
  if (!ExpectType(value, Type::array, "stores", error)) return false;
  Database* store = context.Store(error);
  if (!store) return false;
  return InTransaction(*store, "stores", error, [&] {
    // The writer lives inside the lambda, so it is created after BEGIN and gone again before
    // COMMIT.
    MessageStoreWriter writer(*store);
    for (std::size_t i = 0; i < value.size(); ++i)
      if (!WriteStore(value[i], "stores[" + std::to_string(i) + "]", context, writer, error)) return false;
    return true;
  });
}

// Calls go through the same kind of writer and a transaction of their own. Each item is checked
// completely before AddCall, and the first bad one ends the section with its index in the message,
// such as calls[4].direction.
bool WriteCallsSection(const nlohmann::json& value, FixtureContext& context, std::string& error) {
  if (!ExpectType(value, Type::array, "calls", error)) return false;
  Database* store = context.Store(error);
  if (!store) return false;
  return InTransaction(*store, "calls", error, [&] {
    MessageStoreWriter writer(*store);
    for (std::size_t i = 0; i < value.size(); ++i) {
      const auto& item = value[i];
      const std::string where = "calls[" + std::to_string(i) + "]";
      if (!ExpectType(item, Type::object, where, error)) return false;
      if (!ExpectKnownKeys(item, {"start", "end", "direction", "number", "name", "nameType", "note"}, where, error))
        return false;
      CallRecord call;
      // Read into optionals because ReadTime marks an absent key by leaving them empty, while the
      // call record takes plain times.
      std::optional<FileTime> start, end;
      if (!ReadTime(item, "start", where, context, start, error) ||
          !ReadTime(item, "end", where, context, end, error) || !ReadDirection(item, where, call.direction, error) ||
          !ReadText(item, "number", where, call.number, error) || !ReadText(item, "name", where, call.name, error) ||
          !ReadText(item, "nameType", where, call.nameType, error) || !ReadText(item, "note", where, call.note, error))
        return false;
      // A call without "start" or "end" is still written. Nothing here compares the two times, so
      // an end before its start is stored as given.
      call.start = start.value_or(FileTime{});
      call.end = end.value_or(FileTime{});
      if (!writer.AddCall(call, error)) return false;
    }
    return true;
  });
}

}  // namespace host
