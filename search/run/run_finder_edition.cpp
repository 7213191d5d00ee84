// What only the edition with phone kinds has in a run: the SMS and call-log
// searches and their tables.

#include "search/messages/call_log_search.h"
#include "search/messages/sms_search.h"
#include "search/run/run_rows.h"

void EmptyEditionResultTables() {
  smsResults.Empty();
  callResults.Empty();
}

void SearchSmsKind(char16_t* query) { SearchSms(query); }

int32_t SmsKindCount() { return smsResults.count; }

RowTexts ComposeSmsKindRow(int32_t index) {
  SmsResult& entry = smsResults.entries[index];
  ComposeText(entry.label, {entry.phone.View(), u"  ", entry.delivered.View()});
  return {entry.senderName.CStr(), entry.label.CStr()};
}

void SearchCallKind(char16_t* query) { SearchCallLog(query); }

int32_t CallKindCount() { return callResults.count; }

// The attribute text ends in two blanks.
RowTexts ComposeCallKindRow(int32_t index) {
  CallResult& entry = callResults.entries[index];
  ComposeText(entry.label, {entry.number.View(), entry.nameType.View(), u"  ", entry.when.View(), u"  "});
  return {entry.name.CStr(), entry.label.CStr()};
}
