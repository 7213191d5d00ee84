// What only the edition without phone kinds has in a run: no phone test, no
// SMS and no call-log search (the Type list never offers them); instead,
// the records of the program's own message viewer.

#include "core/detect_phone.h"
#include "search/run/run_rows.h"

bool DecideHasPhone() { return false; }

void EmptyEditionResultTables() {
  for (auto& record : emailViewRecords) record = EmailViewRecord{};
}

void RunPhoneSearch(ItemKind, char16_t*) {}

int32_t PhoneResultCount(ItemKind) { return 0; }

void ListPhoneRows(ItemKind, RowSink& sink) {
  sink.ClearRows();
  sink.SetRowCountHint(0);
}

void MergePhoneRowsIntoAllItems(ItemKind) {}
