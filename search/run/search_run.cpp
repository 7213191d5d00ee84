#include "search/run/search_run.h"

#include "core/query_buffer.h"
#include "search/run/item_kinds.h"
#include "search/run/result_tables.h"
#include "search/run/row_texts.h"

namespace {

// Lists a table's entries as rows, in table order.
void ListRows(const KindTable& table, RowSink& sink) {
  sink.ClearRows();
  const int32_t count = table.count();
  sink.SetRowCountHint(count);
  for (int32_t i = 0; i < count; ++i) {
    const RowTexts texts = table.compose(i);
    sink.AddResultRow(i, texts.subjectText, texts.attributeText);
  }
}

// Appends a table's entries to allItemsRows in table order, stopping as soon
// as the rows are full (the rest of the table is left out).
void MergeIntoAllItems(const KindTable& table) {
  for (int32_t i = 0; i < table.count() && !allItemsRows.Full(); ++i) {
    const RowTexts texts = table.compose(i);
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
    if (IsInAllItems(kind, request.hasPhone)) total += kind.inAllItems->count();
  sink.SetRowCountHint(total);

  allItemsRows.count = 0;
  for (const ItemKindRow& kind : ItemKindRows())
    if (IsInAllItems(kind, request.hasPhone)) MergeIntoAllItems(*kind.inAllItems);

  for (int32_t i = 0; i < allItemsRows.count; ++i)
    sink.AddResultRow(i, allItemsRows.entries[i].subjectText.CStr(), allItemsRows.entries[i].attributeText.CStr());
}

}  // namespace

void RunSearch(const SearchRequest& request, ItemKind kind, char16_t* query, RowSink& sink) {
  if (kind == ItemKind::AllItems) return RunAllItems(request, query, sink);
  if (const ItemKindRow* row = ItemKindRowOf(kind)) {
    row->own.search(request, query);
    ListRows(row->own, sink);
  }
}
