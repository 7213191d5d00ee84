#include "launcher/cut_notice.h"

#include <string>

#include "base/text.h"
#include "search/run/item_kinds.h"
#include "search/run/result_tables.h"

namespace {

void PrintCut(std::u16string_view kindName, int32_t capacity, std::FILE* out) {
  const std::string name = Utf16ToUtf8(kindName);
  std::fprintf(out, "%s: the first %d found are shown; the device keeps %d\n", name.c_str(), capacity, capacity);
}

void PrintIfFull(std::u16string_view kindName, const KindTable& table, std::FILE* out) {
  if (table.capacity > 0 && table.count() >= table.capacity) PrintCut(kindName, table.capacity, out);
}

}  // namespace

void PrintCutNotices(ItemKind kind, std::FILE* out) {
  if (kind != ItemKind::AllItems) {
    if (const ItemKindRow* row = ItemKindRowOf(kind)) PrintIfFull(row->name, row->own, out);
    return;
  }
  for (const ItemKindRow& row : ItemKindRows())
    if (IsInAllItems(row)) PrintIfFull(row.name, *row.inAllItems, out);
  if (allItemsRows.Full()) PrintCut(kAllItemsName, static_cast<int32_t>(allItemsRows.capacity), out);
}
