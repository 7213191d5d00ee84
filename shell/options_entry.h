#pragma once
// The options entry at the top of the main dialog's "Menu" popup: which one
// each kind offers (its row of the kinds table), and the swap when the
// chosen kind changes.

#include <cstdint>

#include "core/item_kind.h"
#include "platform/ui/window.h"
#include "search/run/item_kinds.h"

// The entry of `kind`: "Options" (greyed) for All Items, Help and Note.
const OptionsEntry& OptionsEntryOfKind(ItemKind kind);

// The entry of an options command; none for any other command.
const OptionsEntry* OptionsEntryOfCommand(uint16_t command);

// Replaces the entry of `currentCommand` at the top of the "Menu" popup of
// `menuBar` by `entry` (greyed when it is "Options"); answers the command of
// the entry now at the top.
uint16_t PutOptionsEntry(platform::WindowHandle menuBar, uint16_t currentCommand, const OptionsEntry& entry);
