#include "search/run/type_list.h"

#include <array>

#include "search/run/item_kinds.h"

namespace {

// Room for All Items and every row of the kinds table.
struct ListedKinds {
  std::array<TypeListEntry, 16> entries{};
  std::size_t count = 0;

  void Add(std::u16string_view text, ItemKind kind) {
    // Entries past the sixteenth are dropped.
    if (count < entries.size()) entries[count++] = {text, kind};
  }
  std::span<const TypeListEntry> View() const { return std::span(entries).first(count); }
};

ListedKinds ListKinds(bool withPhone) {
  ListedKinds list;
  list.Add(kAllItemsName, ItemKind::AllItems);
  for (const ItemKindRow& row : ItemKindRows())
    if (withPhone || !row.needsPhone) list.Add(row.name, row.kind);
  return list;
}

}  // namespace

std::span<const TypeListEntry> TypeListWithPhone() {
  // Static, because the returned span points into it.
  static const ListedKinds list = ListKinds(true);
  return list.View();
}

std::span<const TypeListEntry> TypeListWithoutPhone() {
  static const ListedKinds list = ListKinds(false);
  return list.View();
}

std::span<const TypeListEntry> TypeList(bool hasPhone) {
  return hasPhone ? TypeListWithPhone() : TypeListWithoutPhone();
}

std::optional<ItemKind> KindAtPosition(bool hasPhone, int position) {
  const auto list = TypeList(hasPhone);
  if (position < 0 || static_cast<std::size_t>(position) >= list.size()) return std::nullopt;
  return list[static_cast<std::size_t>(position)].kind;
}
