/*
 * Looks up the options menu entry of a kind or a command in the kinds table, with a greyed entry
 * for kinds that have no row, and swaps the entry at the top of the popup. PutOptionsEntry removes
 * by command, so its answer is the currentCommand that the next swap needs.
 */
#include "shell/options_entry.h"

#include "platform/ui/menus.h"
#include "platform/ui/shell.h"
#include "resources/resource_ids.h"

const OptionsEntry& OptionsEntryOfKind(ItemKind kind) {
  const ItemKindRow* row = ItemKindRowOf(kind);
  return row ? row->options : kGreyedOptions;
}

const OptionsEntry* OptionsEntryOfCommand(uint16_t command) {
  // Tested before the table, so a row that carries the greyed command never decides the answer.
  if (command == kGreyedOptions.command) return &kGreyedOptions;
  for (const ItemKindRow& row : ItemKindRows())
    if (row.options.command == command) return &row.options;
  return nullptr;
}

uint16_t PutOptionsEntry(platform::WindowHandle menuBar, uint16_t currentCommand, const OptionsEntry& entry) {
  using namespace platform;
  const MenuHandle popup{static_cast<uintptr_t>(SendMessage(menuBar, kShcmbmGetSubMenu, 0, kCommandMenuKey))};
  RemoveMenu(popup, currentCommand, kMfByCommand);
  InsertMenu(popup, 0, kMfByPosition | kMfString, entry.command, entry.text);
  if (entry.command == kCommandOptions) EnableMenuItem(popup, kCommandOptions, kMfByCommand | kMfGrayed);
  return entry.command;
}
