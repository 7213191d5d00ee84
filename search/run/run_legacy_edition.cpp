// What only the edition without phone kinds has in a run: no phone test, no
// SMS and no call-log search (the Type list never offers them).

#include "core/detect_phone.h"
#include "search/run/run_rows.h"

bool DecideHasPhone() { return false; }

void SearchSmsKind(const SearchRequest&, char16_t*) {}
int32_t SmsKindCount(const ResultTables&) { return 0; }
RowTexts ComposeSmsKindRow(ResultTables&, int32_t) { return {u"", u""}; }
void SmsKindFields(const ResultTables&, int32_t, RowFieldSink&) {}

void SearchCallKind(const SearchRequest&, char16_t*) {}
int32_t CallKindCount(const ResultTables&) { return 0; }
RowTexts ComposeCallKindRow(ResultTables&, int32_t) { return {u"", u""}; }
void CallKindFields(const ResultTables&, int32_t, RowFieldSink&) {}
