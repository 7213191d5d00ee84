#include "search/messages/email_search.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

#include "core/options.h"
#include "platform/text_case.h"
#include "search/messages/folded_search.h"
#include "search/messages/message_reading.h"
#include "search/messages/mime_text.h"
#include "search/pim/date_functions.h"

using namespace platform;

namespace {

// The MIME text is read in at most 10 pieces of 1024 bytes; its content is
// tested as far as its first 10239 units.
constexpr uint32_t kMimePiece = 1024;
constexpr int kMimePieces = 10;
constexpr std::size_t kMimeTextUnits = kMimePiece * kMimePieces;
constexpr std::size_t kContentUnits = kMimeTextUnits - 1;
// The plain-text body of the edition with the viewer: at most 10 pieces of
// 511 units (1022 bytes).
constexpr uint32_t kBodyPieceBytes = 1022;
constexpr int kBodyPieces = 10;
constexpr std::size_t kBodyUnits = kBodyPieceBytes / 2 * kBodyPieces;

// The working texts of one message, reused from message to message of one
// search.
struct EmailTexts {
  FixedText<80> subject;
  FixedText<80> sender;
  FixedText<500> recipients;
  char16_t text[kBodyUnits + 1] = {};            // the body
  unsigned char mime[kMimeTextUnits] = {};       // the MIME text as read, each byte one unit
  std::size_t textLength = 0;                    // units before the first zero unit, of either
  std::size_t contentStart = 0, contentEnd = 0;  // the content within `mime`
  std::optional<SystemTime> deliveredDay;        // its text is made for a kept message only
};

// Reads `stream` in pieces of `pieceBytes` bytes, at most `pieces` of them,
// going on only while a piece came back full; `append` gets each piece.
template <typename Append>
void ReadPieces(Stream& stream, uint32_t pieceBytes, int pieces, Append&& append) {
  uint8_t piece[kMimePiece];
  for (int read = 0; read < pieces; ++read) {
    uint32_t got = 0;
    if (!Succeeded(stream.Read(piece, pieceBytes, got))) got = 0;
    append(piece, std::min(got, pieceBytes));
    if (got != pieceBytes) break;
  }
}

void EndText(EmailTexts& texts, std::size_t length) {
  texts.text[length] = 0;
  texts.textLength = TextLength(texts.text);
}

// The whole MIME text as read; empty when it does not open. It is cut and
// tested as bytes, each byte one unit (0 to 255), never copied into units.
void ReadMimeText(EmailTexts& texts, MapiMessage& message) {
  std::size_t length = 0;
  Stream stream;
  if (Succeeded(message.OpenProperty(PR_CE_MIME_TEXT, IID_IStream, 0, MAPI_MODIFY | MAPI_CREATE, stream))) {
    ReadPieces(stream, kMimePiece, kMimePieces, [&](const uint8_t* bytes, uint32_t count) {
      std::memcpy(texts.mime + length, bytes, count);
      length += count;
    });
  }
  const void* zero = std::memchr(texts.mime, 0, length);
  texts.textLength = zero ? static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - texts.mime) : length;
}

// The plain-text body, UTF-16 little-endian; empty when it does not open.
void ReadBody(EmailTexts& texts, MapiMessage& message) {
  std::size_t length = 0;
  Stream stream;
  if (Succeeded(message.OpenProperty(PR_BODY_W, IID_IStream, 0, 0, stream))) {
    ReadPieces(stream, kBodyPieceBytes, kBodyPieces, [&](const uint8_t* bytes, uint32_t count) {
      for (uint32_t i = 0; i + 1 < count; i += 2)
        texts.text[length++] = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    });
  }
  EndText(texts, length);
}

// Replaces `field` by `bytes`, each byte one unit, cut to the field.
template <std::size_t N>
void AssignBytes(FixedText<N>& field, std::string_view bytes) {
  char16_t units[N - 1];
  const std::size_t count = std::min(bytes.size(), N - 1);
  for (std::size_t i = 0; i < count; ++i) units[i] = static_cast<unsigned char>(bytes[i]);
  field.Assign(std::u16string_view(units, count));
}

// The recipient table's names and addresses, one after the other. False when
// the message has no recipient table.
bool ReadRecipientTable(EmailTexts& texts, MapiMessage& message) {
  MapiTable table;
  if (!Succeeded(message.GetRecipientTable(0, table))) return false;
  RowSet rows;
  while (Succeeded(table.QueryRows(1, 0, rows)) && rows.Count() > 0) {
    for (uint32_t r = 0; r < rows.Count(); ++r)
      for (const PropValue& value : rows.Row(r))
        if ((value.tag == PR_EMAIL_ADDRESS_W || value.tag == PR_DISPLAY_NAME_W) && value.text)
          texts.recipients.Append(value.text);
  }
  return true;
}

// Reads the message as the edition with the viewer does: subject, delivery
// time, sender, flags, then the recipient table and the body. The store sees
// the reads in this order. False when the scan of the folder ends here (no
// recipient table).
bool ReadEmail(EmailTexts& texts, MapiMessage& message) {
  ReadTextProp(message, PR_SUBJECT_W, texts.subject);

  PropValueArray deliveryValue;
  const PropValue* delivery = ReadProp(message, PR_MESSAGE_DELIVERY_TIME, deliveryValue);

  ReadTextProp(message, PR_SENDER_EMAIL_ADDRESS_W, texts.sender);

  PropValueArray flagsValue;
  const PropValue* flags = ReadProp(message, PR_MESSAGE_FLAGS, flagsValue);
  const bool unsent = flags && (flags->longValue & MSGFLAG_UNSENT) != 0;

  texts.recipients.Clear();
  if (!ReadRecipientTable(texts, message)) return false;
  ReadBody(texts, message);

  texts.deliveredDay.reset();
  if (delivery && !unsent) texts.deliveredDay = LocalCalendarTime(delivery->fileTime);
  return true;
}

bool IsHit(const EmailTexts& texts, const MessageQuery& search) {
  const auto& o = search.options;
  const char16_t* query = search.text;
  if (!PassesDateRule(o.mailDateFilter, o.mailDateDirection, o.mailDate,
                      texts.deliveredDay ? &*texts.deliveredDay : nullptr))
    return false;
  // Every text is upper-cased as it is compared, in one pass, and stays as
  // read.
  const bool fold = !search.matchCase;
  if (o.mailSender == 1 && ContainsFoldedText(texts.sender.CStr(), query, fold)) return true;
  if (o.mailRecipients == 1 && ContainsFoldedText(texts.recipients.CStr(), query, fold)) return true;
  if (o.mailSubject == 1 && ContainsFoldedText(texts.subject.CStr(), query, fold)) return true;
  return o.mailContent == 1 && ContainsFoldedText(texts.text, query, fold);
}

// The test of the edition with the viewer, on the message opened.
ScanStep TestEmail(EmailResults& results, EmailViewRecords& viewRecords, EmailTexts& texts, MapiMessage& message,
                   MessageEntryId& entryId, FolderKind folder, const MessageQuery& query) {
  if (!ReadEmail(texts, message)) return ScanStep::EndFolder;
  if (!IsHit(texts, query) || results.Full()) return ScanStep::NextMessage;
  const int32_t index = results.count;
  EmailResult& entry = results.Next();
  entry = EmailResult{};
  entry.subject = texts.subject;
  entry.sender = texts.sender;
  entry.entryId = std::move(entryId);
  if constexpr (Edition::hasMessageViewer) {
    viewRecords[index].delivered.Clear();
    if (texts.deliveredDay) FormatDateTime(*texts.deliveredDay, viewRecords[index].delivered);
    viewRecords[index].folder = static_cast<int32_t>(folder);
  }
  results.Commit();
  return ScanStep::NextMessage;
}

// The other edition reads the subject, delivery time, sender and flags from
// the folder's contents table, in the order a message's own properties
// were read, the texts where the store holds them; the message is opened
// only for what the row does not carry (its MIME text, a sender the row
// lacks).
constexpr uint32_t kEmailColumns[] = {PR_ENTRYID, StoredTextTag(PR_SUBJECT_W), PR_MESSAGE_DELIVERY_TIME,
                                      StoredTextTag(PR_SENDER_EMAIL_ADDRESS_W), PR_MESSAGE_FLAGS};
enum EmailColumn { kEntryId, kSubject, kDelivered, kSender, kFlags };
constexpr std::size_t kFieldWidth = 80;  // the subject and the sender, as their fields hold them

// The local day the message was delivered; none for an unsent message or
// one without a delivery time.
std::optional<SystemTime> DeliveredDay(std::span<const PropValue> row) {
  const PropValue& flags = row[kFlags];
  const bool unsent = flags.tag == PR_MESSAGE_FLAGS && (flags.longValue & MSGFLAG_UNSENT) != 0;
  if (unsent || row[kDelivered].tag != PR_MESSAGE_DELIVERY_TIME) return std::nullopt;
  return LocalCalendarTime(row[kDelivered].fileTime);
}

bool HoldsText(const PropValue& value) { return IsStoredText(value) || IsUnicodeText(value); }

// The sender the row lacks, read once more from the message itself
// (HrGetOneProp); null when that read fails too.
const PropValue* ReadSenderAgain(MapiMessage& message, PropValueArray& value) {
  if (!Succeeded(HrGetOneProp(message, PR_SENDER_EMAIL_ADDRESS_W, value)) || value.Count() != 1 ||
      value[0].tag != PR_SENDER_EMAIL_ADDRESS_W || value[0].text == nullptr)
    return nullptr;
  return &value[0];
}

// The MIME text of the message, and the recipients and content cut out of
// it; empty when it does not open.
void ReadMimeParts(EmailTexts& texts, MapiMessage& message) {
  ReadMimeText(texts, message);
  const std::string_view mime(reinterpret_cast<const char*>(texts.mime), texts.textLength);
  AssignBytes(texts.recipients, CutRecipients(mime));
  const std::size_t cut = std::min(texts.textLength, kContentUnits);
  texts.contentStart = std::min(ContentStart(mime), cut);
  texts.contentEnd = cut;
}

// A message that is needed and cannot be opened is passed over, as the
// walk passes over a message it cannot open.
void TestEmailRow(EmailResults& results, EmailTexts& texts, std::span<const PropValue> row, RowMessage& message,
                  FolderKind /*folder*/, const MessageQuery& search) {
  if (row.size() != std::size(kEmailColumns) || CannotBeOpened(row) || results.Full()) return;
  const auto& o = search.options;
  if (o.mailDateFilter != 0) {
    const std::optional<SystemTime> delivered = DeliveredDay(row);
    if (!PassesDateRule(o.mailDateFilter, o.mailDateDirection, o.mailDate, delivered ? &*delivered : nullptr)) return;
  }
  PropValueArray secondRead;
  const PropValue* sender = &row[kSender];
  if (!HoldsText(*sender)) {
    MapiMessage* opened = message.Open();
    if (!opened) return;
    sender = ReadSenderAgain(*opened, secondRead);
  }

  // Every text is upper-cased as it is compared and stays as read: the row's
  // texts where the store holds them, the MIME content over its bytes. Which
  // field matches first does not change the answer, so the texts the row
  // carries are tested before the message is opened for the rest.
  const bool fold = !search.matchCase;
  const char16_t* query = search.text;
  bool found = (o.mailSender == 1 && sender && RowTextContains<kFieldWidth>(*sender, search.storedText, query, fold)) ||
               (o.mailSubject == 1 && RowTextContains<kFieldWidth>(row[kSubject], search.storedText, query, fold));
  if (!found && (o.mailRecipients == 1 || o.mailContent == 1)) {
    MapiMessage* opened = message.Open();
    if (!opened) return;
    ReadMimeParts(texts, *opened);
    found = (o.mailRecipients == 1 && ContainsFoldedText(texts.recipients.CStr(), query, fold)) ||
            (o.mailContent == 1 &&
             ContainsFoldedBytes(texts.mime + texts.contentStart, texts.contentEnd - texts.contentStart, query, fold));
  }
  if (!found) return;
  EmailResult& entry = results.Next();
  entry = EmailResult{};
  ReadRowText(row[kSubject], entry.subject);
  if (sender) ReadRowText(*sender, entry.sender);
  entry.entryId = MessageEntryId(row[kEntryId].binary);
  results.Commit();
}

void ScanEmailFolder(EmailResults& results, EmailViewRecords& viewRecords, EmailTexts& texts, MsgStore& store,
                     const Binary& folderEntryId, FolderKind folder, const MessageQuery& query) {
  if constexpr (Edition::hasMessageViewer)
    FolderScan(store, folderEntryId, folder, results.count, kEmailResultCapacity,
               std::bind_front(TestEmail, std::ref(results), std::ref(viewRecords), std::ref(texts)), query);
  else
    FolderRowMessageScan(store, folderEntryId, folder, kEmailColumns, results.count, kEmailResultCapacity,
                         std::bind_front(TestEmailRow, std::ref(results), std::ref(texts)), query);
}

}  // namespace

void SearchEmail(EmailResults& results, EmailViewRecords& viewRecords, const SearchOptions& options, bool matchCase,
                 char16_t* query) {
  for (int32_t i = 0; i < results.count; ++i) results.entries[i].entryId = MessageEntryId();
  results.count = 0;
  if (query == nullptr) return;
  if (!matchCase) CharUpper(query);
  // The working texts are large: on the heap, for this search.
  const auto texts = std::make_unique<EmailTexts>();
  StoreWalk(StoreSelection::AllButSms,
            std::bind_front(ScanEmailFolder, std::ref(results), std::ref(viewRecords), std::ref(*texts)),
            MessageQuery{query, options, matchCase});
}

void KeepEmailViewTexts(EmailViewRecords& viewRecords, const EmailResult& entry, int32_t index) {
  if constexpr (Edition::hasMessageViewer) {
    if (index < 0 || index >= kEmailResultCapacity) return;
    viewRecords[index].subject = entry.subject;
    viewRecords[index].sender = entry.sender;
  }
}
