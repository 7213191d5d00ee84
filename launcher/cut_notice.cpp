/*
 * Compares how many rows a run left in each result table with that table's capacity and prints a
 * line for a full one, taking one kind's own table or the tables of an All Items run.
 */
#include "launcher/cut_notice.h"

#include <string>

#include "base/text.h"
#include "search/run/item_kinds.h"

namespace {

void PrintCut(std::u16string_view kindName, int32_t capacity, std::FILE* out) {
  const std::string name = Utf16ToUtf8(kindName);
  std::fprintf(out, "%s: the first %d found are shown; the device keeps %d\n", name.c_str(), capacity, capacity);
}

void PrintIfFull(std::u16string_view kindName, const KindTable& table, const ResultTables& tables, std::FILE* out) {
  // Capacity 0 is passed over; with capacity 100, 99 rows print nothing and 100 print the line.
  if (table.capacity > 0 && table.count(tables) >= table.capacity) PrintCut(kindName, table.capacity, out);
}

}  // namespace

void PrintCutNotices(ItemKind kind, bool hasPhone, const ResultTables& tables, std::FILE* out) {
  if (kind != ItemKind::AllItems) {
    if (const ItemKindRow* row = ItemKindRowOf(kind)) PrintIfFull(row->name, row->own, tables, out);
    return;
  }
  for (const ItemKindRow& row : ItemKindRows())
    if (IsInAllItems(row, hasPhone)) PrintIfFull(row.name, *row.inAllItems, tables, out);
  if (tables.allItemsRows.Full()) PrintCut(kAllItemsName, static_cast<int32_t>(AllItemsRows::capacity), out);
}
