/*
 * Turns a row number of the result list into an entry of the result tables and opens it.
 * OpenResult goes by the kind last searched: a single kind's row number is directly the index in
 * its own table, while an All Items row is first traced back to its table by OpenAllItemsRow. Both
 * ways meet in OpenEntry, which picks the program or function from the table's opening. The tables
 * must still hold the search that filled the list.
 */
#include "shell/open_result.h"

#include "core/search_state.h"
#include "dialogs/start_program.h"
#include "platform/ui/window.h"
#include "search/pim/pim_connection.h"
#include "search/run/item_kinds.h"
#include "shell/open_result_edition.h"

namespace {

// Entry `index` of `table`, opened the table's way.
void OpenEntry(ResultTables& tables, ViewerState& viewer, platform::WindowHandle owner, const KindTable& table,
               int32_t index) {
  // Checked here for the openings that read the table directly; the email and SMS functions check
  // the index themselves, and the call log openings use none.
  const bool inTable = index >= 0 && index < table.count(tables);
  switch (table.opening) {
    case EntryOpening::FileExplorer:
      if (inTable) StartDeviceProgram(owner, kFileExplorer, table.path(tables, index));
      return;
    case EntryOpening::Browser:
      if (inTable) StartDeviceProgram(owner, kBrowser, table.path(tables, index));
      return;
    case EntryOpening::PimItem:
      if (inTable) PimOpenItem(table.pimFolder, table.position(tables, index));
      return;
    case EntryOpening::Email:
      return OpenEmailEntry(tables, viewer, owner, index);
    case EntryOpening::Sms:
      return OpenSmsEntry(tables, index);
    case EntryOpening::CallLog:
      return BringCallLogForward(/*show=*/true);
    case EntryOpening::CallLogAsItIs:
      return BringCallLogForward(/*show=*/false);
  }
}

// The All Items rows were merged table after table; the full counts map a
// row back to its table and entry, also when the merge stopped at 300 rows.
void OpenAllItemsRow(ResultTables& tables, ViewerState& viewer, bool hasPhone, platform::WindowHandle owner,
                     int32_t row) {
  if (row < 0 || row >= tables.allItemsRows.count) return;
  int32_t offset = 0;
  for (const ItemKindRow& kind : ItemKindRows()) {
    if (!IsInAllItems(kind, hasPhone)) continue;
    // With 200 entries in the first table and 150 in the second, row 250 is not below 200, so the
    // offset becomes 200 and entry 50 of the second table opens.
    const int32_t count = kind.inAllItems->count(tables);
    if (row < offset + count) return OpenEntry(tables, viewer, owner, *kind.inAllItems, row - offset);
    offset += count;
  }
}

}  // namespace

void BringCallLogForward(bool show) {
  const platform::WindowHandle callLog = platform::FindWindow(u"MSClog", nullptr);
  if (!callLog) return;
  if (show) platform::ShowWindow(callLog, platform::kSwShow);
  // The low bit set in the handle asks the platform to bring the owned windows along.
  platform::SetForegroundWindow(platform::WindowHandle{callLog.value | 1});
}

void OpenResult(const SearchState& search, bool hasPhone, ResultTables& tables, ViewerState& viewer,
                platform::WindowHandle owner, int row) {
  if (!search.searchedKind) return;
  if (*search.searchedKind == ItemKind::AllItems)
    OpenAllItemsRow(tables, viewer, hasPhone, owner, row);
  else if (const ItemKindRow* kind = ItemKindRowOf(*search.searchedKind))
    OpenEntry(tables, viewer, owner, kind->own, row);
}
