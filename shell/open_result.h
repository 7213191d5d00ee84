#pragma once
// Opening a result row in the device's own application, by the kind of the
// search that listed it (SearchState::searchedKind), never by the kind the
// Type list shows now.

#include <cstdint>

#include "core/search_state.h"
#include "platform/ui/window.h"
#include "search/run/result_tables.h"
#include "viewer/viewer_state.h"

// Opens the entry behind row `row` of the list; `owner` (the main dialog)
// owns any message box or viewer, which shows with `viewer`. The row is one
// of the last search of `search`, whose entries are in `tables`. An All
// Items row is mapped back through the parts searched with `hasPhone`. A row
// that lists nothing does nothing.
void OpenResult(const SearchState& search, bool hasPhone, ResultTables& tables, ViewerState& viewer,
                platform::WindowHandle owner, int row);

// Brings the call log's window (class "MSClog") forward, with the windows it
// owns; `show` shows it first. Nothing when the device has none.
void BringCallLogForward(bool show);
