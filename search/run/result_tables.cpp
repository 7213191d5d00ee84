/*
 * Empties the result tables through the item kind rows; a table that serves both searches is
 * emptied twice.
 */
#include "search/run/result_tables.h"

#include "search/run/item_kinds.h"
#include "search/run/run_rows.h"

ResultTable<AllItemsRow, 300> allItemsRows;

void EmptyResultTables() {
  for (const ItemKindRow& row : ItemKindRows()) {
    row.own.empty();
    if (row.inAllItems != nullptr) row.inAllItems->empty();
  }
  allItemsRows.Empty();
  EmptyEditionResultTables();
}
