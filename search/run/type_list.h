#pragma once
// The kinds the Type list offers, in its order: All Items, then the kinds of
// the kinds table. Which list is in force depends on HasPhone, decided once
// when the main dialog is created.

#include <optional>
#include <span>
#include <string_view>

#include "core/item_kind.h"

struct TypeListEntry {
  std::u16string_view text;  // as the Type list shows it
  ItemKind kind;
};

// True when the device has a phone (always false in the edition without
// phone kinds). Fixed for the life of the process once decided.
extern bool HasPhone;

std::span<const TypeListEntry> TypeListWithPhone();
std::span<const TypeListEntry> TypeListWithoutPhone();

// The list in force now.
std::span<const TypeListEntry> TypeList();

// The kind at a position of the list in force; nothing outside it.
std::optional<ItemKind> KindAtPosition(int position);
