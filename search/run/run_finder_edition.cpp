// What only the edition with phone kinds has in a run: the SMS and call-log
// searches and their tables.

#include "search/run/run_rows.h"
#include "search/messages/call_log_search.h"
#include "search/messages/sms_search.h"

namespace {

RowTexts ComposeSmsRow(SmsResult& entry) {
  ComposeText(entry.label, {entry.phone.View(), u"  ", entry.delivered.View()});
  return {entry.senderName.CStr(), entry.label.CStr()};
}

// The attribute text ends in two blanks.
RowTexts ComposeCallRow(CallResult& entry) {
  ComposeText(entry.label, {entry.number.View(), entry.nameType.View(), u"  ", entry.when.View(), u"  "});
  return {entry.name.CStr(), entry.label.CStr()};
}

auto SmsRow = [](SmsResult& entry, int32_t) { return ComposeSmsRow(entry); };
auto CallRow = [](CallResult& entry, int32_t) { return ComposeCallRow(entry); };

}  // namespace

void EmptyEditionResultTables() {
  smsResults.Empty();
  callResults.Empty();
}

void RunPhoneSearch(ItemKind kind, char16_t* query) {
  if (kind == ItemKind::Sms) SearchSms(query);
  if (kind == ItemKind::PhoneCall) SearchCallLog(query);
}

int32_t PhoneResultCount(ItemKind kind) {
  return kind == ItemKind::Sms ? smsResults.count : kind == ItemKind::PhoneCall ? callResults.count : 0;
}

void ListPhoneRows(ItemKind kind, RowSink& sink) {
  if (kind == ItemKind::Sms) ListTable(smsResults, sink, SmsRow);
  if (kind == ItemKind::PhoneCall) ListTable(callResults, sink, CallRow);
}

void MergePhoneRowsIntoAllItems(ItemKind kind) {
  if (kind == ItemKind::Sms) MergeIntoAllItems(smsResults, SmsRow);
  if (kind == ItemKind::PhoneCall) MergeIntoAllItems(callResults, CallRow);
}
