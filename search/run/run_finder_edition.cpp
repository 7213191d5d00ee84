// What only the edition with phone kinds has in a run: the SMS and call-log
// searches and their tables.

#include "platform/call_log.h"
#include "search/messages/call_log_search.h"
#include "search/messages/sms_search.h"
#include "search/run/run_rows.h"

void SearchSmsKind(const SearchRequest& request, char16_t* query) {
  SearchSms(request.tables.smsResults, request.options, request.matchCase, query);
}

int32_t SmsKindCount(const ResultTables& tables) { return tables.smsResults.count; }

RowTexts ComposeSmsKindRow(ResultTables& tables, int32_t index) {
  SmsResult& entry = tables.smsResults.entries[index];
  ComposeText(entry.label, {entry.phone.View(), u"  ", entry.delivered.View()});
  return {entry.senderName.CStr(), entry.label.CStr()};
}

void SmsKindFields(const ResultTables& tables, int32_t index, RowFieldSink& sink) {
  const SmsResult& entry = tables.smsResults.entries[index];
  sink.Bytes("entryId", entry.entryId.Get().Span());
  sink.Text("phone", entry.phone.View());
}

void SearchCallKind(const SearchRequest& request, char16_t* query) {
  SearchCallLog(request.tables.callResults, request.options, request.matchCase, query);
}

int32_t CallKindCount(const ResultTables& tables) { return tables.callResults.count; }

// The attribute text ends in two blanks.
RowTexts ComposeCallKindRow(ResultTables& tables, int32_t index) {
  CallResult& entry = tables.callResults.entries[index];
  ComposeText(entry.label, {entry.number.View(), entry.nameType.View(), u"  ", entry.when.View(), u"  "});
  return {entry.name.CStr(), entry.label.CStr()};
}

namespace {

std::u16string_view DirectionName(int32_t direction) {
  switch (direction) {
    case platform::IOM_MISSED:
      return u"missed";
    case platform::IOM_INCOMING:
      return u"incoming";
    case platform::IOM_OUTGOING:
      return u"outgoing";
  }
  return u"unknown";
}

// Whole milliseconds since the platform's epoch, as the call log's times are kept.
int64_t Milliseconds(const FileTime& time) { return static_cast<int64_t>(time.ticks / 10'000); }

}  // namespace

void CallKindFields(const ResultTables& tables, int32_t index, RowFieldSink& sink) {
  const CallResult& entry = tables.callResults.entries[index];
  sink.Text("number", entry.number.View());
  sink.Text("name", entry.name.View());
  sink.Text("direction", DirectionName(entry.direction));
  sink.Time("start", entry.start);
  sink.Time("end", entry.end);
  sink.Number("durationSeconds", (Milliseconds(entry.end) - Milliseconds(entry.start)) / 1000);
}
