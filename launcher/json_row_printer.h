#pragma once
// Rows of a command-line search as JSON, one object a line, for scripts:
// the kind, the two row texts, and the row's own fields from its result
// table, so that nothing needs to be read back out of the display texts.
//
//   files, help pages, notes: devicePath, hostPath (and hostPathBase64, its
//     bytes, when it is not UTF-8), size (bytes), modified
//   contacts, appointments, tasks: position (1-based in the item's folder);
//     appointments also start and end, tasks start and due when set
//   email, SMS: entryId (hex); SMS also phone; both delivered when known
//   phone calls: number, name, direction, start, end, durationSeconds
//
// Times are ISO 8601 in the device's time zone with its offset
// ("2008-03-05T10:00:00+01:00"). All Items rows carry the texts only.
// DEL and the C1 controls are escaped as JSON escapes the C0 ones.

#include <cstdio>

#include "core/search_state.h"
#include "launcher/item_times.h"
#include "search/run/result_tables.h"
#include "search/run/row_sink.h"

class JsonRowPrinter : public RowSink {
 public:
  // The rows' own fields are read from the tables the run fills.
  JsonRowPrinter(ItemKind kind, const ResultTables& tables, std::FILE* out) : kind_(kind), tables_(tables), out_(out) {}

  void ClearRows() override {}
  void SetRowCountHint(int) override {}
  void AddResultRow(int position, const char16_t* subjectText, const char16_t* attributeText) override;

 private:
  ItemKind kind_;
  const ResultTables& tables_;
  std::FILE* out_;
  ItemTimes times_;
};
