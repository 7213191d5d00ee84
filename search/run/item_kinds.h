#pragma once
// The table of item kinds, one row per kind in the Type list's order: the
// name the list shows, the searcher with its table, row texts and typed row
// fields, its part of All Items, how an entry opens, and the options entry of
// the "Menu" popup. The search run, the Type list, the opening of a row, the
// options menu and the command-line search all read this table; a new kind is
// a new row.

#include <cstdint>
#include <span>
#include <string_view>

#include "core/item_kind.h"
#include "resources/resource_ids.h"
#include "search/run/result_tables.h"
#include "search/run/row_fields.h"
#include "search/run/row_texts.h"
#include "search/run/search_request.h"

// How an entry opens. The shell carries it out.
enum class EntryOpening {
  FileExplorer,   // the file explorer starts on the entry's path
  Browser,        // the browser starts on the entry's path
  PimItem,        // the item shows, by its position in the kind's PIM folder
  Email,          // the email shows (the platform's display, or the program's own viewer)
  Sms,            // the SMS shows in the platform's display
  CallLog,        // the call log is shown and comes forward (a call row names no particular call)
  CallLogAsItIs,  // the call log comes forward as it is
};

// One searcher, the table of ResultTables it fills and how the table's
// entries open.
struct KindTable {
  // Fills the table in the request's tables from the query (1 to 29 units,
  // folded in place) as the request says.
  void (*search)(const SearchRequest& request, char16_t* query);
  int32_t (*count)(const ResultTables& tables);              // the entries the last search left in the table
  RowTexts (*compose)(ResultTables& tables, int32_t index);  // the two texts of entry `index`
  EntryOpening opening;
  // FileExplorer, Browser: the entry's device path.
  const char16_t* (*path)(const ResultTables& tables, int32_t index) = nullptr;
  // PimItem: the entry's position in its folder.
  int32_t (*position)(const ResultTables& tables, int32_t index) = nullptr;
  int32_t pimFolder = 0;  // PimItem
  // The typed fields of entry `index`; nullptr when the kind's rows carry only their texts.
  void (*fields)(const ResultTables& tables, int32_t index, RowFieldSink& sink) = nullptr;
  int32_t capacity = 0;  // the entries the table holds; a search stops there
};

// The entry a kind puts at the top of the main dialog's "Menu" popup.
struct OptionsEntry {
  const char16_t* text;
  uint16_t command;       // kCommandOptions ("Options", greyed) or the kind's options command
  bool lowersInputPanel;  // the input panel is lowered before the dialog opens
};

inline constexpr OptionsEntry kGreyedOptions{u"Options", kCommandOptions, false};

struct ItemKindRow {
  ItemKind kind;
  std::u16string_view name;     // as the Type list shows it
  bool needsPhone;              // offered, and searched by All Items, only on a device with a phone
  KindTable own;                // the kind's own search
  const KindTable* inAllItems;  // its part of an All Items run; nullptr when All Items leaves it out
  OptionsEntry options;
};

// Every kind but All Items, in the Type list's order. All Items comes first
// in the list and runs the All Items parts of these rows in this order.
std::span<const ItemKindRow> ItemKindRows();

// The row of `kind`; nullptr for All Items.
const ItemKindRow* ItemKindRowOf(ItemKind kind);

// True when an All Items run searches the kind of `row` on a device with a
// phone (`hasPhone`) or without one.
bool IsInAllItems(const ItemKindRow& row, bool hasPhone);

// The name of All Items in the Type list.
inline constexpr std::u16string_view kAllItemsName = u"All Items";

// The name the Type list shows for `kind`.
std::u16string_view ItemKindName(ItemKind kind);

// True when a search of `kind` reads the device's stores: every kind but
// those whose entries are files (All Items reads both).
bool SearchesTheStores(ItemKind kind);
