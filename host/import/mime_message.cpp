// A message's store properties from its MIME structure:
//
//   subject, sender   Subject, the first From mailbox (address and name),
//                     encoded words decoded from any charset
//   recipients        every mailbox of To, Cc and Bcc, groups opened
//   delivered         the Date header, else the time the caller gives
//   body              the first text/plain part that is not an attachment,
//                     or the text of the first text/html one
//   attachments       every part with a file name or marked as attachment,
//                     and every non-text part, decoded from base64 or
//                     quoted-printable; a message inside a message is one
//                     attachment holding its text

#include "host/import/mime_message.h"

#include <gmime/gmime.h>
#include <sys/stat.h>

#include <memory>

#include "host/import/html_text.h"
#include "host/import/import_text.h"
#include "host/time/civil_time.h"

namespace host {

namespace {

// Gives back one reference, so a handle may hold only an object the caller owns. Pointers GMime
// merely lends, such as the From list or a part's content, stay raw.
struct ObjectUnref {
  void operator()(void* object) const {
    if (object) g_object_unref(object);
  }
};
template <typename T>
using GObjectHandle = std::unique_ptr<T, ObjectUnref>;

struct GFree {
  void operator()(void* memory) const { g_free(memory); }
};

std::optional<std::u16string> OptionalText(const char* text) {
  if (!text) return std::nullopt;
  return LenientUtf16(text);
}

// Appends to the list in header order and keeps duplicates. A group adds its members through the
// recursion but no entry of its own, and a null list adds nothing.
void AddMailboxes(InternetAddressList* list, std::vector<RecipientRecord>& out) {
  if (!list) return;
  const int count = internet_address_list_length(list);
  for (int i = 0; i < count; ++i) {
    InternetAddress* address = internet_address_list_get_address(list, i);
    if (INTERNET_ADDRESS_IS_GROUP(address)) {
      AddMailboxes(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)), out);
      continue;
    }
    if (!INTERNET_ADDRESS_IS_MAILBOX(address)) continue;
    RecipientRecord recipient;
    const char* name = internet_address_get_name(address);
    if (name && *name) recipient.name = LenientUtf16(name);
    recipient.address = OptionalText(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)));
    out.push_back(std::move(recipient));
  }
}

// Writing the data wrapper to a stream undoes the transfer encoding, so these are the attachment's
// real bytes. The array belongs to the memory stream and is copied before the handle releases it.
std::vector<uint8_t> DecodedContent(GMimePart* part) {
  std::vector<uint8_t> bytes;
  GMimeDataWrapper* content = g_mime_part_get_content(part);
  if (!content) return bytes;
  GObjectHandle<GMimeStream> memory(g_mime_stream_mem_new());
  g_mime_data_wrapper_write_to_stream(content, memory.get());
  GByteArray* array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory.get()));
  if (array) bytes.assign(array->data, array->data + array->len);
  return bytes;
}

// Unlike DecodedContent, this writes the object whole, headers included and with its parts still
// encoded, so the result can be read as a message again.
std::vector<uint8_t> ObjectText(GMimeObject* object) {
  std::vector<uint8_t> bytes;
  GObjectHandle<GMimeStream> memory(g_mime_stream_mem_new());
  g_mime_object_write_to_stream(object, nullptr, memory.get());
  GByteArray* array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory.get()));
  if (array) bytes.assign(array->data, array->data + array->len);
  return bytes;
}

// Walks the part tree, taking the body and the attachments.
class PartWalk {
 public:
  // Holds a reference to the item, which must outlive the walk. Attachments are added during Walk,
  // but the body is set only by Finish, once both kinds of text have been looked for.
  explicit PartWalk(MessageItem& item) : item_(item) {}

  void Walk(GMimeObject* object) {
    if (!object) return;
    if (GMIME_IS_MULTIPART(object)) {
      GMimeMultipart* multipart = GMIME_MULTIPART(object);
      const int count = g_mime_multipart_get_count(multipart);
      // Parts are visited depth first in the order of the message, which is what makes "first"
      // text part well defined.
      for (int i = 0; i < count; ++i) Walk(g_mime_multipart_get_part(multipart, i));
    } else if (GMIME_IS_MESSAGE_PART(object)) {
      // The walk does not go down into an inner message, so its text cannot become the body of the
      // outer one.
      TakeInnerMessage(GMIME_MESSAGE_PART(object));
    } else if (GMIME_IS_PART(object)) {
      TakeLeaf(GMIME_PART(object));
    }
  }

  void Finish() {
    // HTML is used only when no plain part was taken, whichever came first; in a
    // multipart/alternative with both, the plain text wins.
    if (!plainBody_ && htmlBody_) plainBody_ = HtmlToText(*htmlBody_);
    if (plainBody_) item_.record.body = LenientUtf16(*plainBody_);
  }

 private:
  void TakeInnerMessage(GMimeMessagePart* part) {
    GMimeMessage* inner = g_mime_message_part_get_message(part);
    if (!inner) return;
    AttachmentRecord attachment;
    const char* subject = g_mime_message_get_subject(inner);
    // An inner message with the subject "Lunch" is named "Lunch.eml", and one without a subject
    // "message.eml".
    attachment.name = LenientUtf16(std::string(subject && *subject ? subject : "message") + ".eml");
    attachment.data = ObjectText(GMIME_OBJECT(inner));
    item_.attachments.push_back(std::move(attachment));
  }

  void TakeLeaf(GMimePart* part) {
    GMimeContentType* type = g_mime_object_get_content_type(GMIME_OBJECT(part));
    const char* fileName = g_mime_part_get_filename(part);
    const bool isText = type && g_mime_content_type_is_type(type, "text", "*");
    // A part without a content type counts as not text and so becomes an attachment; the code
    // below can therefore use the type without a null check.
    const bool isAttachment = g_mime_part_is_attachment(part) || (fileName && *fileName) || !isText;
    if (!isAttachment) {
      const bool plain = g_mime_content_type_is_type(type, "text", "plain");
      const bool html = g_mime_content_type_is_type(type, "text", "html");
      // Only the first part of each kind is taken. Further inline text goes into neither the body
      // nor the attachments, and remains only in the raw text in record.mime.
      if ((plain && !plainBody_) || (html && !htmlBody_)) {
        // GMime returns a newly allocated string, already converted from the part's charset to
        // UTF-8, which has to be freed with g_free.
        std::unique_ptr<char, GFree> text(GMIME_IS_TEXT_PART(part) ? g_mime_text_part_get_text(GMIME_TEXT_PART(part))
                                                                    : nullptr);
        std::string body = text ? std::string(text.get()) : std::string();
        (plain ? plainBody_ : htmlBody_) = std::move(body);
      }
      return;
    }
    AttachmentRecord attachment;
    if (fileName && *fileName) attachment.name = LenientUtf16(fileName);
    attachment.data = DecodedContent(part);
    item_.attachments.push_back(std::move(attachment));
  }

  MessageItem& item_;
  std::optional<std::string> plainBody_;
  std::optional<std::string> htmlBody_;
};

// Whether a parsed text has any of the headers of a mail message.
bool LooksLikeMail(GMimeMessage* message) {
  // The parser can build a message out of text that is no mail at all, so one familiar header is
  // asked for before the text is accepted.
  for (const char* header : {"From", "To", "Subject", "Date", "Message-ID"})
    if (g_mime_object_get_header(GMIME_OBJECT(message), header)) return true;
  return false;
}

// Header text that is not in encoded words is read as UTF-8, else as
// windows-1252.
GMimeParserOptions* MimeParserOptions() {
  // Made on the first call and then shared by later parses; it is kept for the life of the
  // process.
  static GMimeParserOptions* options = [] {
    GMimeParserOptions* created = g_mime_parser_options_new();
    const char* fallback[] = {"UTF-8", "windows-1252", nullptr};
    g_mime_parser_options_set_fallback_charsets(created, fallback);
    return created;
  }();
  return options;
}

}  // namespace

void StartMime() {
  // The static's initializer runs once however often this is called, so ParseMessage can call it
  // every time before it touches GMime.
  static const bool started = [] {
    g_mime_init();
    return true;
  }();
  (void)started;
}

FileTime HostFileTime(const std::filesystem::path& path) {
  struct stat info {};
  // A file that cannot be examined gives a zero time, not an error.
  if (::stat(path.c_str(), &info) != 0) return FileTime{};
  // Nanoseconds are cut down to whole milliseconds: 1 s and 234,567,890 ns give 1234.
  const int64_t ms = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1'000'000;
  return UnixMillisecondsToFileTime(ms);
}

namespace {

// A message GMime has parsed, with `raw` its text as it stands in the file.
ParsedMessage MessageFromMime(GMimeMessage* message, std::string_view raw, FileTime fallbackTime) {
  ParsedMessage parsed;
  MessageRecord& record = parsed.item.record;
  // The text is kept byte for byte, not written out again by GMime, so the stored message and a
  // key made from it do not depend on how GMime formats mail.
  record.mime = std::string(raw);
  record.subject = OptionalText(g_mime_message_get_subject(message));
  if (InternetAddressList* from = g_mime_message_get_from(message)) {
    // Going through AddMailboxes opens groups here too; only the first mailbox found becomes the
    // sender.
    std::vector<RecipientRecord> senders;
    AddMailboxes(from, senders);
    if (!senders.empty()) {
      record.sender = senders.front().address;
      record.senderName = senders.front().name;
    }
  }
  // This list is newly made for the caller, unlike the From list above, so it needs a handle.
  GObjectHandle<InternetAddressList> recipients(g_mime_message_get_all_recipients(message));
  AddMailboxes(recipients.get(), parsed.item.recipients);
  record.delivered = fallbackTime;
  // The Unix time already takes the header's zone offset into account; seconds become milliseconds
  // for the conversion.
  if (GDateTime* date = g_mime_message_get_date(message))
    record.delivered = UnixMillisecondsToFileTime(static_cast<int64_t>(g_date_time_to_unix(date)) * 1000);
  // Messages start as unread; the mbox and Maildir importers set kMessageRead afterwards from the
  // Status header or the file name.
  record.flags = 0;
  PartWalk walk(parsed.item);
  walk.Walk(g_mime_message_get_mime_part(message));
  walk.Finish();
  const char* id = g_mime_message_get_message_id(message);
  // The fallback key must be ContentKey of the same text as record.mime: the mbox reader compares
  // the two to see whether a message is keyed by its text, and makes a new key if it changes that
  // text.
  parsed.key = id && *id ? std::string("message-id:") + id : ContentKey(raw);
  if (const char* status = g_mime_object_get_header(GMIME_OBJECT(message), "Status")) parsed.status = status;
  return parsed;
}

}  // namespace

std::optional<ParsedMessage> ParseMessage(std::string_view raw, FileTime fallbackTime, std::string& why) {
  StartMime();
  GObjectHandle<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(raw.data(), raw.size()));
  GObjectHandle<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  // The stream is read as one message, not as an mbox, so "From " lines in the body do not split
  // it; the mbox reader has done that beforehand.
  g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MESSAGE);
  GObjectHandle<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), MimeParserOptions()));
  if (!message) {
    why = "not a mail message";
    return std::nullopt;
  }
  if (!LooksLikeMail(message.get())) {
    why = "not a mail message (no From, To, Subject, Date or Message-ID header)";
    return std::nullopt;
  }
  // Everything kept is copied into the result, because the message, parser and stream are released
  // on return.
  return MessageFromMime(message.get(), raw, fallbackTime);
}

}  // namespace host
