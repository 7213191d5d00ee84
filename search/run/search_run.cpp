#include "search/run/search_run.h"

#include "core/query_buffer.h"
#include "search/run/item_kinds.h"
#include "search/run/result_tables.h"
#include "search/run/row_texts.h"

namespace {

// Lists a table's entries as rows, in table order.
void ListRows(const KindTable& table, ResultTables& tables, RowSink& sink) {
  sink.ClearRows();
  const int32_t count = table.count(tables);
  sink.SetRowCountHint(count);
  for (int32_t i = 0; i < count; ++i) {
    const RowTexts texts = table.compose(tables, i);
    sink.AddResultRow(i, texts.subjectText, texts.attributeText);
  }
}

// Appends a table's entries to the All Items rows in table order, stopping
// as soon as the rows are full (the rest of the table is left out).
void MergeIntoAllItems(const KindTable& table, ResultTables& tables) {
  AllItemsRows& allItemsRows = tables.allItemsRows;
  for (int32_t i = 0; i < table.count(tables) && !allItemsRows.Full(); ++i) {
    const RowTexts texts = table.compose(tables, i);
    AllItemsRow& row = allItemsRows.Next();
    row.subjectText.Assign(texts.subjectText);
    row.attributeText.Assign(texts.attributeText);
    allItemsRows.Commit();
  }
}

// Every searcher of All Items runs on a private copy of the query, which it
// may fold; the rows follow table after table, in the order of the kinds.
void RunAllItems(const SearchRequest& request, const char16_t* query, RowSink& sink) {
  for (const ItemKindRow& kind : ItemKindRows())
    if (IsInAllItems(kind, request.hasPhone)) {
      QueryBuffer copy(query);
      kind.inAllItems->search(request, copy.units);
    }

  sink.ClearRows();
  int32_t total = 0;
  for (const ItemKindRow& kind : ItemKindRows())
    if (IsInAllItems(kind, request.hasPhone)) total += kind.inAllItems->count(request.tables);
  sink.SetRowCountHint(total);

  AllItemsRows& allItemsRows = request.tables.allItemsRows;
  allItemsRows.count = 0;
  for (const ItemKindRow& kind : ItemKindRows())
    if (IsInAllItems(kind, request.hasPhone)) MergeIntoAllItems(*kind.inAllItems, request.tables);

  for (int32_t i = 0; i < allItemsRows.count; ++i)
    sink.AddResultRow(i, allItemsRows.entries[i].subjectText.CStr(), allItemsRows.entries[i].attributeText.CStr());
}

}  // namespace

void RunSearch(const SearchRequest& request, ItemKind kind, char16_t* query, RowSink& sink) {
  if (kind == ItemKind::AllItems) return RunAllItems(request, query, sink);
  if (const ItemKindRow* row = ItemKindRowOf(kind)) {
    row->own.search(request, query);
    ListRows(row->own, request.tables, sink);
  }
}
