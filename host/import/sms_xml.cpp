// Phone backups (pugixml reads the XML).
//
//   <sms address= date= type= body= contact_name= read= .../>
//     date: milliseconds since 1970 (UTC); type: 1 received (Inbox), 2 sent
//     (Sent Items), 3 draft (Drafts), 4 outbox, 5 failed, 6 queued (Outbox)
//   <mms date= msg_box= address= contact_name=> <parts><part ct= text=/>...
//     </parts> <addrs><addr address= type=/>...</addrs> </mms>
//     the text of its text/plain parts; msg_box as an sms's type
//   <call number= duration= date= type= contact_name= .../>
//     duration: seconds; type: 1 incoming, 2 outgoing, 3 missed, 4 voicemail,
//     5 rejected, 6 blocked (the last three are calls not answered: missed)
//
// A received message's address is its sender; a sent one's is its
// recipient. contact_name "(Unknown)" or "null" is no name.

#include "host/import/sms_xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>

#include "host/import/import_text.h"
#include "host/import/importers.h"
#include "host/import/mime_message.h"
#include "host/time/civil_time.h"

namespace host {

namespace {

// The call log's directions.
constexpr int32_t kMissed = 0, kIncoming = 1, kOutgoing = 2;
// The message flag of a message not sent yet.
constexpr int32_t kUnsent = 0x8;

// The whole value must be a number in the range of 64 bits: "12x", an empty value and a missing
// attribute all give nothing. errno is cleared first because strtoll sets it on overflow but never
// resets it.
std::optional<int64_t> WholeNumber(const pugi::xml_attribute& attribute) {
  const char* text = attribute.value();
  if (!attribute || !*text) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  if (*end != '\0' || errno == ERANGE) return std::nullopt;
  return value;
}

// A backup's time (milliseconds since 1970, UTC) as a file time; nothing when
// it lies before 1601 or is not a number.
std::optional<FileTime> BackupTime(const pugi::xml_attribute& attribute) {
  // The lower bound is 1601, the zero of file times, written as milliseconds before 1970, so the
  // result cannot fall below zero. The upper bound of 2^50 ms lies some 35,000 years after 1970.
  auto ms = WholeNumber(attribute);
  constexpr int64_t kLimit = int64_t{1} << 50;  // far beyond any phone's clock, and no overflow below
  if (!ms || *ms < -kFileTimeUnixEpochSeconds * 1000 || *ms > kLimit) return std::nullopt;
  return UnixMillisecondsToFileTime(*ms);
}

// Blanks are trimmed before the comparison, so " null " is no name either. A missing attribute
// reads as an empty string and ends the same way.
std::optional<std::u16string> ContactName(const pugi::xml_node& node) {
  const std::string name(TrimBlanks(node.attribute("contact_name").value()));
  if (name.empty() || name == "(Unknown)" || name == "null") return std::nullopt;
  return LenientUtf16(name);
}

// Serves both an sms's type and an mms's msg_box. Nothing for other numbers, which the callers
// report as a skipped item.
std::optional<std::u16string> FolderOfType(int64_t type) {
  switch (type) {
    case 1: return u"Inbox";
    case 2: return u"Sent Items";
    case 3: return u"Drafts";
    case 4:
    case 5:
    case 6: return u"Outbox";
    default: return std::nullopt;
  }
}

// Turns one XML element into one call: onMessage or onCall when it can be taken, onBad when it
// cannot. It keeps references to the callbacks and a view of the bytes, so it must not outlive the
// call of ReadPhoneBackup that makes it.
class BackupReader {
 public:
  BackupReader(std::string_view bytes, const std::function<void(const BackupMessage&)>& onMessage,
               const std::function<void(const CallRecord&)>& onCall,
               const std::function<void(const std::string&, const std::string&)>& onBad)
      : bytes_(bytes), onMessage_(onMessage), onCall_(onCall), onBad_(onBad) {}

  void Sms(const pugi::xml_node& node, int number);
  void Mms(const pugi::xml_node& node, int number);
  void Call(const pugi::xml_node& node, int number);

 private:
  std::string ItemName(std::string_view kind, int number, const pugi::xml_node& node) const {
    const auto offset = std::min<std::size_t>(static_cast<std::size_t>(std::max<ptrdiff_t>(node.offset_debug(), 0)),
                                              bytes_.size());
    // Counts from the start of the file each time, which is paid only for items that are skipped.
    const auto line = 1 + std::count(bytes_.begin(), bytes_.begin() + offset, '\n');
    return std::string(kind) + " " + std::to_string(number) + " (line " + std::to_string(line) + ")";
  }
  void Bad(std::string_view kind, int number, const pugi::xml_node& node, const std::string& why) {
    onBad_(ItemName(kind, number, node), why);
  }
  void Deliver(std::u16string folder, int64_t type, const std::u16string& address,
               const std::optional<std::u16string>& name, FileTime time, const std::u16string& text, bool read);

  std::string_view bytes_;
  const std::function<void(const BackupMessage&)>& onMessage_;
  const std::function<void(const CallRecord&)>& onCall_;
  const std::function<void(const std::string&, const std::string&)>& onBad_;
};

// The common end of Sms and Mms: `type` is the sms type or the msg_box, already checked to be 1 to
// 6, and `folder` is the one FolderOfType gave for it.
void BackupReader::Deliver(std::u16string folder, int64_t type, const std::u16string& address,
                           const std::optional<std::u16string>& name, FileTime time, const std::u16string& text,
                           bool read) {
  BackupMessage message;
  message.folder = std::move(folder);
  MessageRecord& record = message.item.record;
  // These messages have no subject of their own, so the text serves as both subject and body.
  record.subject = text;
  record.body = text;
  record.delivered = time;
  // Types 3 to 6 (draft, outbox, failed, queued) are unsent. A failed message that was read gets
  // 0x1 | 0x8 = 0x9; a sent one that was read gets 0x1.
  record.flags = (read ? kMessageRead : 0) | (type >= 3 ? kUnsent : 0);
  // Only a received message has a sender. For all other types, drafts included, the address and
  // the contact's name go to the single recipient.
  if (type == 1) {
    record.sender = address;
    record.senderName = name;
  } else {
    message.item.recipients.push_back({name, address});
  }
  // The folder, the contact's name and the read state are not part of the key, so a change in them
  // alone does not make it a different message.
  message.key = ImportSession::SmsKey(address, time, text);
  onMessage_(message);
}

// The type is checked before the date, so an element with both wrong is reported once, for its
// type.
void BackupReader::Sms(const pugi::xml_node& node, int number) {
  const auto type = WholeNumber(node.attribute("type"));
  const auto folder = type ? FolderOfType(*type) : std::nullopt;
  if (!folder) {
    Bad("sms", number, node, std::string("type \"") + node.attribute("type").value() + "\" is none of 1 to 6");
    return;
  }
  const auto time = BackupTime(node.attribute("date"));
  if (!time) {
    Bad("sms", number, node, std::string("date \"") + node.attribute("date").value() + "\" is not a time");
    return;
  }
  // A missing address or body becomes an empty string rather than a reason to skip. Only read="1"
  // counts as read.
  Deliver(*folder, *type, LenientUtf16(node.attribute("address").value()), ContactName(node), *time,
          LenientUtf16(node.attribute("body").value()), node.attribute("read").as_int() == 1);
}

void BackupReader::Mms(const pugi::xml_node& node, int number) {
  const auto box = WholeNumber(node.attribute("msg_box"));
  const auto folder = box ? FolderOfType(*box) : std::nullopt;
  if (!folder) {
    Bad("mms", number, node, std::string("msg_box \"") + node.attribute("msg_box").value() + "\" is none of 1 to 6");
    return;
  }
  const auto time = BackupTime(node.attribute("date"));
  if (!time) {
    Bad("mms", number, node, std::string("date \"") + node.attribute("date").value() + "\" is not a time");
    return;
  }
  // Parts are joined with CR LF between them: "Hi" and "there" give "Hi\r\nthere". Pictures and
  // other types are passed over, so a message with only a picture is still delivered, with empty
  // text.
  std::string text;
  for (const auto& part : node.child("parts").children("part")) {
    if (std::string_view(part.attribute("ct").value()) != "text/plain") continue;
    if (!text.empty()) text += "\r\n";
    text += part.attribute("text").value();
  }
  // The sender (137) of a received message, the first recipient (151) of a sent one.
  std::string address = node.attribute("address").value();
  const int wanted = *box == 1 ? 137 : 151;
  // The first entry of the wanted type wins, so a message sent to several people keeps one
  // recipient. When no entry matches, the address attribute of the mms itself stands.
  for (const auto& addr : node.child("addrs").children("addr")) {
    if (addr.attribute("type").as_int() == wanted) {
      address = addr.attribute("address").value();
      break;
    }
  }
  Deliver(*folder, *box, LenientUtf16(address), ContactName(node), *time, LenientUtf16(text),
          node.attribute("read").as_int() == 1);
}

void BackupReader::Call(const pugi::xml_node& node, int number) {
  const auto time = BackupTime(node.attribute("date"));
  if (!time) {
    Bad("call", number, node, std::string("date \"") + node.attribute("date").value() + "\" is not a time");
    return;
  }
  const auto type = WholeNumber(node.attribute("type"));
  if (!type || *type < 1 || *type > 6) {
    Bad("call", number, node, std::string("type \"") + node.attribute("type").value() + "\" is none of 1 to 6");
    return;
  }
  const auto duration = WholeNumber(node.attribute("duration"));
  // A missing duration is accepted and counts as 0, but one that is present must be a number from
  // 0 to 100,000,000 seconds, a little over three years.
  if (node.attribute("duration") && (!duration || *duration < 0 || *duration > 100'000'000)) {
    Bad("call", number, node,
        std::string("duration \"") + node.attribute("duration").value() + "\" is not a number of seconds");
    return;
  }
  CallRecord call;
  call.start = *time;
  // A duration of 90 ends the call 90 seconds' worth of ticks after its start; without a duration,
  // end equals start.
  call.end = FileTime{time->ticks + static_cast<uint64_t>(duration.value_or(0)) * kTicksPerSecond};
  call.direction = *type == 1 ? kIncoming : *type == 2 ? kOutgoing : kMissed;
  call.number = LenientUtf16(node.attribute("number").value());
  call.name = ContactName(node);
  onCall_(call);
}

}  // namespace

// False, with `why`, is for the file as a whole: XML that does not parse or another root element.
// An element that cannot be used goes to onBad and the reading goes on, so the result is still
// true.
bool ReadPhoneBackup(std::string_view bytes, const std::function<void(const BackupMessage&)>& onMessage,
                     const std::function<void(const CallRecord&)>& onCall,
                     const std::function<void(const std::string& item, const std::string& why)>& onBad,
                     std::string& why) {
  pugi::xml_document document;
  // load_buffer parses a copy, so `bytes` stays unchanged and the reader can count lines in it
  // later.
  const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
  if (!parsed) {
    why = std::string("not an SMS backup: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
    return false;
  }
  const pugi::xml_node root = document.document_element();
  const std::string_view rootName = root.name();
  if (rootName != "smses" && rootName != "calls") {
    why = "not an SMS backup (its root element is <" + std::string(rootName) + ">, not <smses> or <calls>)";
    return false;
  }
  BackupReader reader(bytes, onMessage, onCall, onBad);
  // Each kind is numbered on its own, and skipped elements count too: "mms 2" is the second <mms>
  // element of the file whatever stands between. Elements with other names are passed over without
  // a report.
  int sms = 0, mms = 0, calls = 0;
  for (const auto& node : root.children()) {
    const std::string_view name = node.name();
    if (name == "sms") reader.Sms(node, ++sms);
    else if (name == "mms") reader.Mms(node, ++mms);
    else if (name == "call") reader.Call(node, ++calls);
  }
  return true;
}

// The options are not used: messages go to a store named "SMS", in the folder their type gives.
bool ImportSmsXml(ImportSession& session, const std::filesystem::path& input, const ImportOptions&, ImportLog& log,
                  FileCounts& counts, ImportFailure& failure) {
  std::string bytes;
  if (!ReadInputFile(input, bytes, failure)) return false;
  const std::string file = input.string();
  std::string storeError, why;
  int64_t seen = 0;
  const bool isBackup = ReadPhoneBackup(
      bytes,
      [&](const BackupMessage& message) {
        // The callbacks cannot stop the reading, so after the first store failure the remaining
        // items are passed over unsaved and the first error is kept. The folder is looked up per
        // message because it changes with the type.
        if (storeError.empty())
          if (const auto folderId = session.Folder(u"SMS", message.folder, storeError))
            session.AddMessage(u"SMS", *folderId, message.item, message.key, counts, storeError);
        log.Progress(file, ++seen);
      },
      [&](const CallRecord& call) {
        if (storeError.empty()) session.AddCall(call, counts, storeError);
        log.Progress(file, ++seen);
      },
      [&](const std::string& item, const std::string& reason) {
        ++counts.skipped;
        log.ItemSkipped(file, item, reason);
      },
      why);
  // `why` is filled only when the file is no backup and `storeError` only when the store failed,
  // so the two outcomes stay apart.
  return FileImportEnded(file, isBackup, why, storeError, failure);
}

}  // namespace host
