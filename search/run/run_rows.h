#pragma once
// Shared steps of the search run: listing a table as rows, and merging a
// table into the All Items rows.

#include <cstdint>

#include "search/run/result_tables.h"
#include "search/run/row_sink.h"
#include "search/run/row_texts.h"
#include "core/search_state.h"

// Lists a table's entries in table order, each composed by `compose`
// (entry, index) -> RowTexts.
template <typename Table, typename Compose>
void ListTable(Table& table, RowSink& sink, Compose compose) {
  sink.ClearRows();
  sink.SetRowCountHint(table.count);
  for (int32_t i = 0; i < table.count; ++i) {
    const RowTexts texts = compose(table.entries[i], i);
    sink.AddResultRow(i, texts.subjectText, texts.attributeText);
  }
}

// Appends a table's entries to allItemsRows in table order, stopping as soon
// as the rows are full (the rest of the table is left out).
template <typename Table, typename Compose>
void MergeIntoAllItems(Table& table, Compose compose) {
  for (int32_t i = 0; i < table.count && !allItemsRows.Full(); ++i) {
    const RowTexts texts = compose(table.entries[i], i);
    AllItemsRow& row = allItemsRows.Next();
    row.subjectText.Assign(texts.subjectText);
    row.attributeText.Assign(texts.attributeText);
    allItemsRows.Commit();
  }
}

// Empties the tables only one edition has.
void EmptyEditionResultTables();

// The phone kinds' part of a run (SMS and call log). The edition without
// phone kinds has none: its versions do nothing and count nothing.
void RunPhoneSearch(ItemKind kind, char16_t* query);
int32_t PhoneResultCount(ItemKind kind);
void ListPhoneRows(ItemKind kind, RowSink& sink);
void MergePhoneRowsIntoAllItems(ItemKind kind);
