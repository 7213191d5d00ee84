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
// recipient. contact_name "(Unknown)" or "null" is no name; an address with
// a letter in it (an alphanumeric sender such as "DHL") is a name itself.
//
// The XML reader leaves references alone: the texts are decoded by
// DecodeXmlText, which keeps what the reader would lose of them.

#include "host/import/sms_xml.h"

#include <pugixml.hpp>
#include <unicode/uchar.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "host/import/importers.h"
#include "host/import/line_counter.h"
#include "host/import/mime_message.h"
#include "host/import/xml_references.h"
#include "host/time/civil_time.h"

namespace host {

namespace {

// The call log's directions.
constexpr int32_t kMissed = 0, kIncoming = 1, kOutgoing = 2;
// The message flag of a message not sent yet.
constexpr int32_t kUnsent = 0x8;
// The longest call taken, in seconds (over three years).
constexpr int64_t kLongestCall = 100'000'000;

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

// A backup's time: milliseconds since 1970, UTC.
struct BackupTime {
  int64_t milliseconds = 0;
  FileTime time;
};

// The time of the attribute `name`; nothing, with `why`, when it is no
// number or a time the device cannot hold.
std::optional<BackupTime> TimeOf(const pugi::xml_node& node, const char* name, std::string& why) {
  const pugi::xml_attribute attribute = node.attribute(name);
  const std::string given = std::string(name) + " \"" + attribute.value() + "\"";
  const auto ms = WholeNumber(attribute);
  if (!ms) {
    why = given + " is not a time";
    return std::nullopt;
  }
  const auto time = DeviceTimeOfUnixMilliseconds(*ms);
  if (!time) {
    why = given + " is a time the device cannot hold (it holds the years 1601 to " +
          std::to_string(kLastDeviceYear) + ")";
    return std::nullopt;
  }
  return BackupTime{*ms, *time};
}

// The decoded texts of one element, and what could not be kept of them.
class ElementTexts {
 public:
  std::u16string Of(const pugi::xml_node& node, const char* attribute) {
    std::vector<std::string> found;
    std::u16string text = DecodeXmlText(node.attribute(attribute).value(), found);
    for (auto& fault : found) faults_.push_back(std::string(attribute) + ": " + fault);
    return text;
  }

  // A name, or nothing for the backups' words for none.
  std::optional<std::u16string> NameOf(const pugi::xml_node& node, const char* attribute) {
    const std::u16string name = Of(node, attribute);
    const auto first = name.find_first_not_of(u" \t\r\n");
    if (first == std::u16string::npos) return std::nullopt;
    const std::u16string trimmed = name.substr(first, name.find_last_not_of(u" \t\r\n") - first + 1);
    if (trimmed == u"(Unknown)" || trimmed == u"null") return std::nullopt;
    return trimmed;
  }

  // The first fault and how many more; empty when there are none.
  std::string Summary() const {
    if (faults_.empty()) return {};
    if (faults_.size() == 1) return faults_.front();
    return faults_.front() + " (and " + std::to_string(faults_.size() - 1) + " more)";
  }

 private:
  std::vector<std::string> faults_;
};

// Alphanumeric sender ids ("DHL", "Vodafone") are names, not numbers.
bool IsSenderName(std::u16string_view address) {
  return std::any_of(address.begin(), address.end(), [](char16_t c) { return u_isalpha(c) != 0; });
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

class BackupReader {
 public:
  BackupReader(std::string_view bytes, const std::function<void(const BackupMessage&)>& onMessage,
               const std::function<void(const CallRecord&)>& onCall, const BackupItemReport& onBad,
               const BackupItemReport& onNote)
      : lines_(bytes), onMessage_(onMessage), onCall_(onCall), onBad_(onBad), onNote_(onNote) {}

  void Sms(const pugi::xml_node& node, int number);
  void Mms(const pugi::xml_node& node, int number);
  void Call(const pugi::xml_node& node, int number);

 private:
  // The elements are read in the order of the file, so the line counter
  // never goes back far.
  std::string ItemName(std::string_view kind, int number, const pugi::xml_node& node) {
    const auto offset = static_cast<std::size_t>(std::max<ptrdiff_t>(node.offset_debug(), 0));
    return std::string(kind) + " " + std::to_string(number) + " (line " + std::to_string(lines_.LineAt(offset)) +
           ")";
  }
  void Bad(std::string_view kind, int number, const pugi::xml_node& node, const std::string& why) {
    onBad_(ItemName(kind, number, node), why);
  }
  void Note(std::string_view kind, int number, const pugi::xml_node& node, const ElementTexts& texts) {
    const std::string summary = texts.Summary();
    if (!summary.empty() && onNote_) onNote_(ItemName(kind, number, node), summary);
  }
  void Deliver(std::u16string folder, int64_t type, const std::u16string& address,
               std::optional<std::u16string> name, FileTime time, const std::u16string& text, bool read);

  LineCounter lines_;
  const std::function<void(const BackupMessage&)>& onMessage_;
  const std::function<void(const CallRecord&)>& onCall_;
  const BackupItemReport& onBad_;
  const BackupItemReport& onNote_;
};

void BackupReader::Deliver(std::u16string folder, int64_t type, const std::u16string& address,
                           std::optional<std::u16string> name, FileTime time, const std::u16string& text,
                           bool read) {
  if (!name && IsSenderName(address)) name = address;
  BackupMessage message;
  message.folder = std::move(folder);
  MessageRecord& record = message.item.record;
  record.subject = text;
  record.body = text;
  record.delivered = time;
  record.flags = (read ? kMessageRead : 0) | (type >= 3 ? kUnsent : 0);
  if (type == 1) {
    record.sender = address;
    record.senderName = std::move(name);
  } else {
    message.item.recipients.push_back({std::move(name), address});
  }
  message.key = ImportSession::SmsKey(address, time, text);
  onMessage_(message);
}

void BackupReader::Sms(const pugi::xml_node& node, int number) {
  const auto type = WholeNumber(node.attribute("type"));
  const auto folder = type ? FolderOfType(*type) : std::nullopt;
  if (!folder) {
    Bad("sms", number, node, std::string("type \"") + node.attribute("type").value() + "\" is none of 1 to 6");
    return;
  }
  std::string why;
  const auto time = TimeOf(node, "date", why);
  if (!time) {
    Bad("sms", number, node, why);
    return;
  }
  ElementTexts texts;
  const std::u16string address = texts.Of(node, "address");
  auto name = texts.NameOf(node, "contact_name");
  const std::u16string body = texts.Of(node, "body");
  Note("sms", number, node, texts);
  Deliver(*folder, *type, address, std::move(name), time->time, body, node.attribute("read").as_int() == 1);
}

void BackupReader::Mms(const pugi::xml_node& node, int number) {
  const auto box = WholeNumber(node.attribute("msg_box"));
  const auto folder = box ? FolderOfType(*box) : std::nullopt;
  if (!folder) {
    Bad("mms", number, node, std::string("msg_box \"") + node.attribute("msg_box").value() + "\" is none of 1 to 6");
    return;
  }
  std::string why;
  const auto time = TimeOf(node, "date", why);
  if (!time) {
    Bad("mms", number, node, why);
    return;
  }
  ElementTexts texts;
  std::u16string text;
  for (const auto& part : node.child("parts").children("part")) {
    if (std::string_view(part.attribute("ct").value()) != "text/plain") continue;
    if (!text.empty()) text += u"\r\n";
    text += texts.Of(part, "text");
  }
  // The sender (137) of a received message, the first recipient (151) of a sent one.
  pugi::xml_node addressNode = node;
  const int wanted = *box == 1 ? 137 : 151;
  for (const auto& addr : node.child("addrs").children("addr")) {
    if (addr.attribute("type").as_int() == wanted) {
      addressNode = addr;
      break;
    }
  }
  const std::u16string address = texts.Of(addressNode, "address");
  auto name = texts.NameOf(node, "contact_name");
  Note("mms", number, node, texts);
  Deliver(*folder, *box, address, std::move(name), time->time, text, node.attribute("read").as_int() == 1);
}

void BackupReader::Call(const pugi::xml_node& node, int number) {
  std::string why;
  const auto start = TimeOf(node, "date", why);
  if (!start) {
    Bad("call", number, node, why);
    return;
  }
  const auto type = WholeNumber(node.attribute("type"));
  if (!type || *type < 1 || *type > 6) {
    Bad("call", number, node, std::string("type \"") + node.attribute("type").value() + "\" is none of 1 to 6");
    return;
  }
  const auto duration = WholeNumber(node.attribute("duration"));
  const std::string givenDuration = std::string("duration \"") + node.attribute("duration").value() + "\"";
  if (node.attribute("duration") && (!duration || *duration < 0 || *duration > kLongestCall)) {
    Bad("call", number, node, givenDuration + " is not a number of seconds");
    return;
  }
  const auto end = DeviceTimeOfUnixMilliseconds(start->milliseconds + duration.value_or(0) * 1000);
  if (!end) {
    Bad("call", number, node, givenDuration + " ends the call after the last time the device can hold");
    return;
  }
  ElementTexts texts;
  CallRecord call;
  call.start = start->time;
  call.end = *end;
  call.direction = *type == 1 ? kIncoming : *type == 2 ? kOutgoing : kMissed;
  call.number = texts.Of(node, "number");
  call.name = texts.NameOf(node, "contact_name");
  Note("call", number, node, texts);
  onCall_(call);
}

}  // namespace

bool ReadPhoneBackup(std::string_view bytes, const std::function<void(const BackupMessage&)>& onMessage,
                     const std::function<void(const CallRecord&)>& onCall, const BackupItemReport& onBad,
                     std::string& why, const BackupItemReport& onNote) {
  pugi::xml_document document;
  // References are decoded with the texts (see DecodeXmlText).
  const unsigned options = pugi::parse_default & ~pugi::parse_escapes;
  const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size(), options);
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
  BackupReader reader(bytes, onMessage, onCall, onBad, onNote);
  int sms = 0, mms = 0, calls = 0;
  for (const auto& node : root.children()) {
    const std::string_view name = node.name();
    if (name == "sms") reader.Sms(node, ++sms);
    else if (name == "mms") reader.Mms(node, ++mms);
    else if (name == "call") reader.Call(node, ++calls);
  }
  return true;
}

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
      why, [&](const std::string& item, const std::string& what) { log.ItemNoted(file, item, what); });
  return FileImportEnded(file, isBackup, why, storeError, failure);
}

}  // namespace host
