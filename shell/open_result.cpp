#include "shell/open_result.h"

#include "search/run/result_tables.h"
#include "core/search_state.h"
#include "core/type_list.h"
#include "platform/pim.h"
#include "search/pim/pim_connection.h"
#include "shell/open_result_edition.h"
#include "dialogs/start_program.h"

namespace {

template <typename Table>
bool HasEntry(const Table& table, int32_t index) {
  return index >= 0 && index < table.count;
}

// A file entry: the program is started on its path.
template <typename Table>
void StartOnEntry(platform::WindowHandle owner, const char16_t* program, const Table& table, int32_t index) {
  if (HasEntry(table, index)) StartDeviceProgram(owner, program, table.entries[index].path.CStr());
}

// A personal-information entry: shown by its position in its folder.
template <typename Table>
void ShowPimEntry(int32_t folderNumber, const Table& table, int32_t index) {
  if (HasEntry(table, index)) PimOpenItem(folderNumber, table.entries[index].position);
}

// The row is the entry's index in the table of `kind`.
void OpenEntryOfKind(platform::WindowHandle owner, ItemKind kind, int32_t index) {
  switch (kind) {
    case ItemKind::FileName:
      return StartOnEntry(owner, kFileExplorer, fileResults, index);
    case ItemKind::Help:
      return StartOnEntry(owner, kBrowser, helpResults, index);
    case ItemKind::Note:
      return StartOnEntry(owner, kFileExplorer, noteResults, index);
    case ItemKind::Tasks:
      return ShowPimEntry(platform::kFolderTasks, taskResults, index);
    case ItemKind::Appointment:
      return ShowPimEntry(platform::kFolderCalendar, appointmentResults, index);
    case ItemKind::Contact:
      return ShowPimEntry(platform::kFolderContacts, contactResults, index);
    case ItemKind::Email:
      return OpenEmailEntry(owner, index);
    case ItemKind::Sms:
      return OpenSmsEntry(index);
    case ItemKind::PhoneCall:
      // A call row names no particular call: the call log comes forward as it is.
      return BringCallLogForward(/*show=*/true);
    case ItemKind::AllItems:
      return;
  }
}

// The All Items rows were merged table after table; the full counts map a
// row back to its table and entry, also when the merge stopped at 300 rows.
void OpenAllItemsRow(platform::WindowHandle owner, int32_t row) {
  if (row < 0 || row >= allItemsRows.count) return;
  int32_t offset = 0;
  auto within = [&](int32_t count) {
    const bool inside = row >= offset && row < offset + count;
    if (!inside) offset += count;
    return inside;
  };
  if (within(allItemsFileResults.count)) {
    StartDeviceProgram(owner, kFileExplorer, allItemsRows.entries[row].attributeText.CStr());
    return;
  }
  if (HasPhone && within(SmsEntryCount())) return OpenSmsEntry(row - offset);
  if (within(taskResults.count)) return OpenEntryOfKind(owner, ItemKind::Tasks, row - offset);
  if (within(appointmentResults.count)) return OpenEntryOfKind(owner, ItemKind::Appointment, row - offset);
  if (within(contactResults.count)) return OpenEntryOfKind(owner, ItemKind::Contact, row - offset);
  if (within(emailResults.count)) return OpenEmailEntry(owner, row - offset);
  // Unlike a Phone Call row, the window is not shown first.
  if (HasPhone && within(CallEntryCount())) BringCallLogForward(/*show=*/false);
}

}  // namespace

void BringCallLogForward(bool show) {
  const platform::WindowHandle callLog = platform::FindWindow(u"MSClog", nullptr);
  if (!callLog) return;
  if (show) platform::ShowWindow(callLog, platform::kSwShow);
  platform::SetForegroundWindow(platform::WindowHandle{callLog.value | 1});
}

void OpenResult(platform::WindowHandle owner, int row) {
  if (!searchState.searchedKind) return;
  if (*searchState.searchedKind == ItemKind::AllItems)
    OpenAllItemsRow(owner, row);
  else
    OpenEntryOfKind(owner, *searchState.searchedKind, row);
}
