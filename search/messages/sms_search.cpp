#include "search/messages/sms_search.h"

#include <functional>

#include "core/options.h"
#include "platform/text_case.h"
#include "search/messages/folded_search.h"
#include "search/messages/message_reading.h"
#include "search/pim/date_functions.h"
#include "search/pim/phone_match.h"

using namespace platform;

namespace {

// The row of a text message: its entry id, then what the search reads, in
// the order the message's own properties were read. PR_SUBJECT holds a text
// message's whole text, PR_SENDER_EMAIL_ADDRESS the sender's phone number.
constexpr uint32_t kSmsColumns[] = {PR_ENTRYID, StoredTextTag(PR_SUBJECT_W), StoredTextTag(PR_SENDER_NAME_W),
                                    PR_MESSAGE_DELIVERY_TIME, StoredTextTag(PR_SENDER_EMAIL_ADDRESS_W)};
enum SmsColumn { kEntryId, kText, kSenderName, kDelivered, kAddress };

// How far each text is read, as the fields it was read into hold it.
constexpr std::size_t kTextField = 512;
constexpr std::size_t kNameField = 40;
constexpr std::size_t kAddressField = 40;

std::optional<SystemTime> DeliveredDay(const PropValue& delivery) {
  if (delivery.tag != PR_MESSAGE_DELIVERY_TIME) return std::nullopt;
  return LocalCalendarTime(delivery.fileTime);
}

// The phone test of the sender's number, as far as its field holds it.
template <std::size_t N>
bool RowPhoneContains(const PropValue& value, const MessageQuery& search) {
  if (IsStoredText(value)) return search.storedPhone.FoundIn(value.utf8, N - 1);
  FixedText<N> field;
  ReadRowText(value, field);
  return FindPhoneTextFolded(field.View(), search.text, !search.matchCase) == 0;
}

bool IsHit(std::span<const PropValue> row, const MessageQuery& search) {
  const auto& o = search.options;
  const char16_t* query = search.text;
  if (o.smsDateFilter != 0) {
    const std::optional<SystemTime> delivered = DeliveredDay(row[kDelivered]);
    if (!PassesDateRule(o.smsDateFilter, o.smsDateDirection, o.smsDate, delivered ? &*delivered : nullptr))
      return false;
  }
  // Every text is upper-cased as it is compared, where the row holds it.
  const bool fold = !search.matchCase;
  if (o.smsSender == 1) {
    if (RowTextContains<kNameField>(row[kSenderName], search.storedText, query, fold)) return true;
    if (RowPhoneContains<kAddressField>(row[kAddress], search)) return true;
  }
  return o.smsContent == 1 && RowTextContains<kTextField>(row[kText], search.storedText, query, fold);
}

void TestSmsRow(SmsResults& results, std::span<const PropValue> row, const MessageQuery& query) {
  if (row.size() != std::size(kSmsColumns) || CannotBeOpened(row)) return;
  if (!IsHit(row, query) || results.Full()) return;
  SmsResult& entry = results.Next();
  entry = SmsResult{};
  FixedText<kNameField> senderName;
  ReadRowText(row[kSenderName], senderName);
  entry.senderName.Assign(senderName.View());
  FixedText<kAddressField> address;
  ReadRowText(row[kAddress], address);
  ReducePhone(address.View(), entry.phone);
  if (const auto delivered = DeliveredDay(row[kDelivered])) FormatDateTime(*delivered, entry.delivered);
  entry.entryId = MessageEntryId(row[kEntryId].binary);
  results.Commit();
}

void ScanSmsFolder(SmsResults& results, MsgStore& store, const Binary& folderEntryId, FolderKind /*folder*/,
                   const MessageQuery& query) {
  FolderRowScan(store, folderEntryId, kSmsColumns, results.count, kSmsResultCapacity,
                std::bind_front(TestSmsRow, std::ref(results)), query);
}

}  // namespace

void ReducePhone(std::u16string_view address, FixedText<30>& phone) {
  phone.Clear();
  constexpr std::size_t kKept = 19;
  std::size_t kept = 0;
  for (char16_t unit : address) {
    if (kept == kKept) break;
    if (unit == u'+' || unit == u'-' || (unit >= u'0' && unit <= u'9')) {
      phone.Append(std::u16string_view(&unit, 1));
      ++kept;
    }
  }
}

void SearchSms(SmsResults& results, const SearchOptions& options, bool matchCase, char16_t* query) {
  for (int32_t i = 0; i < results.count; ++i) results.entries[i].entryId = MessageEntryId();
  results.count = 0;
  if (query == nullptr) return;
  if (!matchCase) CharUpper(query);
  StoreWalk(StoreSelection::OnlySms, std::bind_front(ScanSmsFolder, std::ref(results)),
            MessageQuery{query, options, matchCase});
}
