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
void RunAllItems(SearchState& state, const char16_t* query, bool hasPhone, RowSink& sink) {
  for (const ItemKindRow& kind : ItemKindRows())
    if (IsInAllItems(kind, hasPhone)) {
      QueryBuffer copy(query);
      kind.inAllItems->search(state, copy.units);
    }

  sink.ClearRows();
  int32_t total = 0;
  for (const ItemKindRow& kind : ItemKindRows())
    if (IsInAllItems(kind, hasPhone)) total += kind.inAllItems->count();
  sink.SetRowCountHint(total);

  allItemsRows.count = 0;
  for (const ItemKindRow& kind : ItemKindRows())
    if (IsInAllItems(kind, hasPhone)) MergeIntoAllItems(*kind.inAllItems);

  for (int32_t i = 0; i < allItemsRows.count; ++i)
    sink.AddResultRow(i, allItemsRows.entries[i].subjectText.CStr(), allItemsRows.entries[i].attributeText.CStr());
}

}  // namespace

void RunSearch(SearchState& state, ItemKind kind, char16_t* query, bool hasPhone, RowSink& sink) {
  if (kind == ItemKind::AllItems) return RunAllItems(state, query, hasPhone, sink);
  if (const ItemKindRow* row = ItemKindRowOf(kind)) {
    row->own.search(state, query);
    ListRows(row->own, sink);
  }
}
