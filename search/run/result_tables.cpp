#include "search/run/result_tables.h"

#include "search/run/run_rows.h"

ResultTable<AllItemsRow, 300> allItemsRows;

void EmptyResultTables() {
  fileResults.Empty();
  helpResults.Empty();
  noteResults.Empty();
  allItemsFileResults.Empty();
  taskResults.Empty();
  appointmentResults.Empty();
  contactResults.Empty();
  emailResults.Empty();
  allItemsRows.Empty();
  EmptyEditionResultTables();
}
