#include "shell/open_result.h"

#include "core/result_tables.h"
#include "core/search_state.h"
#include "core/type_list.h"
#include "platform/pim.h"
#include "search/pim/pim_connection.h"
#include "shell/open_result_edition.h"
#include "shell/start_program.h"

namespace {

template <typename Table>
bool HasEntry(const Table& table, int32_t index) {
  return index >= 0 && index < table.count;
}

void OpenPimEntry(int32_t folderNumber, int32_t position) { PimOpenItem(folderNumber, position); }

// The row is the entry's index in the table of `kind`.
void OpenEntryOfKind(platform::WindowHandle owner, ItemKind kind, int32_t index) {
  switch (kind) {
    case ItemKind::FileName:
      if (HasEntry(fileResults, index)) StartDeviceProgram(owner, kFileExplorer, fileResults.entries[index].path.CStr());
      return;
    case ItemKind::Help:
      if (HasEntry(helpResults, index)) StartDeviceProgram(owner, kBrowser, helpResults.entries[index].path.CStr());
      return;
    case ItemKind::Note:
      if (HasEntry(noteResults, index)) StartDeviceProgram(owner, kFileExplorer, noteResults.entries[index].path.CStr());
      return;
    case ItemKind::Tasks:
      if (HasEntry(taskResults, index)) OpenPimEntry(platform::kFolderTasks, taskResults.entries[index].position);
      return;
    case ItemKind::Appointment:
      if (HasEntry(appointmentResults, index))
        OpenPimEntry(platform::kFolderCalendar, appointmentResults.entries[index].position);
      return;
    case ItemKind::Contact:
      if (HasEntry(contactResults, index))
        OpenPimEntry(platform::kFolderContacts, contactResults.entries[index].position);
      return;
    case ItemKind::Email:
      OpenEmailEntry(owner, index);
      return;
    case ItemKind::Sms:
      OpenSmsEntry(index);
      return;
    case ItemKind::PhoneCall:
      // A call row names no particular call: the call log comes forward as it is.
      BringCallLogForward(/*show=*/true);
      return;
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
