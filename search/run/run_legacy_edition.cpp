// What only the edition without phone kinds has in a run: no phone test, no
// SMS and no call-log search (the Type list never offers them); instead,
// the records of the program's own message viewer.

#include "core/detect_phone.h"
#include "search/messages/email_search.h"
#include "search/run/run_rows.h"

bool DecideHasPhone() { return false; }

void EmptyEditionResultTables() {
  for (auto& record : emailViewRecords) record = EmailViewRecord{};
}

void SearchSmsKind(const SearchOptions&, bool, char16_t*) {}
void EmptySmsKind() {}
int32_t SmsKindCount() { return 0; }
RowTexts ComposeSmsKindRow(int32_t) { return {u"", u""}; }
void SmsKindFields(int32_t, RowFieldSink&) {}

void SearchCallKind(const SearchOptions&, bool, char16_t*) {}
void EmptyCallKind() {}
int32_t CallKindCount() { return 0; }
RowTexts ComposeCallKindRow(int32_t) { return {u"", u""}; }
void CallKindFields(int32_t, RowFieldSink&) {}
