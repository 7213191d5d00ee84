#pragma once
// The kinds the Type list offers, in its order: All Items, then the kinds of
// the kinds table. Which list is in force depends on whether the device has a
// phone, decided once
// when the main dialog is created.

#include <optional>
#include <span>
#include <string_view>

#include "core/item_kind.h"

struct TypeListEntry {
  std::u16string_view text;  // as the Type list shows it
  ItemKind kind;
};

std::span<const TypeListEntry> TypeListWithPhone();
std::span<const TypeListEntry> TypeListWithoutPhone();

// The list in force on a device with a phone (`hasPhone`, always false in
// the edition without phone kinds) or without one.
std::span<const TypeListEntry> TypeList(bool hasPhone);

// The kind at a position of the list in force; nothing outside it.
std::optional<ItemKind> KindAtPosition(bool hasPhone, int position);
