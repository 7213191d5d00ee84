/*
 * Empties the result table, folds the query when case is ignored, and has StoreWalk hand the
 * folders of the store called SMS to ScanSmsFolder. From there FolderScan opens the messages one
 * by one and passes each to TestSms, which reads it into the shared texts, judges it and copies a
 * hit into smsResults. Both are globals, so two searches must not run at once.
 */
#include "search/messages/sms_search.h"

#include "core/options.h"
#include "platform/text_case.h"
#include "search/messages/folded_search.h"
#include "search/messages/message_reading.h"
#include "search/pim/date_functions.h"
#include "search/pim/phone_match.h"

using namespace platform;

ResultTable<SmsResult, kSmsResultCapacity> smsResults;

namespace {

// The working texts of one message, reused from message to message.
struct SmsTexts {
  FixedText<512> text;  // PR_SUBJECT_W holds a text message's whole text
  FixedText<40> senderName;
  FixedText<40> address;  // the sender's phone number
  std::optional<SystemTime> deliveredDay;  // its text is made for a kept message only
};

SmsTexts texts;

void ReadSms(MapiMessage& message) {
  ReadTextProp(message, PR_SUBJECT_W, texts.text);
  ReadTextProp(message, PR_SENDER_NAME_W, texts.senderName);
  texts.deliveredDay.reset();
  PropValueArray deliveryValue;
  if (const PropValue* delivery = ReadProp(message, PR_MESSAGE_DELIVERY_TIME, deliveryValue))
    texts.deliveredDay = LocalCalendarTime(delivery->fileTime);
  ReadTextProp(message, PR_SENDER_EMAIL_ADDRESS_W, texts.address);
}

bool IsHit(const char16_t* query) {
  const auto& o = searchOptions;
  if (!PassesDateRule(o.smsDateFilter, o.smsDateDirection, o.smsDate,
                      texts.deliveredDay ? &*texts.deliveredDay : nullptr))
    return false;
  // Every text is upper-cased as it is compared and stays as read.
  const bool fold = matchCase == 0;
  if (o.smsSender == 1) {
    if (ContainsFoldedText(texts.senderName.CStr(), query, fold)) return true;
    // Zero means found. The number is compared without its separators but the query as it stands,
    // so a query that contains a separator finds nothing here.
    if (FindPhoneTextFolded(texts.address.View(), query, fold) == 0) return true;
  }
  return o.smsContent == 1 && ContainsFoldedText(texts.text.CStr(), query, fold);
}

ScanStep TestSms(MapiMessage& message, MessageEntryId& entryId, FolderKind /*folder*/, const char16_t* query) {
  ReadSms(message);
  if (!IsHit(query) || smsResults.Full()) return ScanStep::NextMessage;
  SmsResult& entry = smsResults.Next();
  entry = SmsResult{};
  entry.senderName.Assign(texts.senderName.View());
  ReducePhone(texts.address.View(), entry.phone);
  if (texts.deliveredDay) FormatDateTime(*texts.deliveredDay, entry.delivered);
  // Moving the id out keeps it alive in the table; without a hit it stays with FolderScan, which
  // frees it.
  entry.entryId = std::move(entryId);
  smsResults.Commit();
  return ScanStep::NextMessage;
}

void ScanSmsFolder(MsgStore& store, const Binary& folderEntryId, FolderKind folder, const char16_t* query) {
  // The count goes by reference, so the scan sees each Commit and stops at the limit.
  FolderScan(store, folderEntryId, folder, smsResults.count, kSmsResultCapacity, TestSms, query);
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

void SearchSms(char16_t* query) {
  // Assigning an empty id frees the one held. The loop runs up to the old count, so it must come
  // before the reset.
  for (int32_t i = 0; i < smsResults.count; ++i) smsResults.entries[i].entryId = MessageEntryId();
  smsResults.count = 0;
  if (query == nullptr) return;
  if (matchCase == 0) CharUpper(query);
  StoreWalk(StoreSelection::OnlySms, ScanSmsFolder, query);
}
