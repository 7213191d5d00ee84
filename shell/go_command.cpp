#include "shell/go_command.h"

#include "core/options.h"
#include "core/query_buffer.h"
#include "platform/ui/controls.h"
#include "platform/ui/shell.h"
#include "search/run/search_run.h"
#include "search/run/type_list.h"
#include "shell/result_list.h"

void SetGoEnabled(const MainDialogState& state, bool enabled) {
  platform::ToolbarButtonInfo info;
  info.size = platform::kToolbarButtonInfoSize;
  info.mask = platform::kTbifState;
  info.state = enabled ? platform::kTbstateEnabled : platform::kTbstateIndeterminate;
  platform::SendMessage(state.menuBar, platform::kTbSetButtonInfo, kCommandGo, platform::PointerParam(&info));
}

namespace {

// The kind chosen in the Type list now; the dialog's current kind when the
// list has no choice.
ItemKind ChosenKind(const MainDialogState& state, platform::WindowHandle dialog) {
  const auto position = platform::SendDlgItemMessage(dialog, kMainTypeList, platform::kCbGetCurSel, 0, 0);
  if (const auto kind = KindAtPosition(state.hasPhone, static_cast<int>(position))) return *kind;
  return KindAtPosition(state.hasPhone, state.currentKind).value_or(ItemKind::AllItems);
}

void EnableSearchInput(platform::WindowHandle dialog, bool enable) {
  platform::EnableWindow(platform::GetDlgItem(dialog, kMainFindBox), enable);
  platform::EnableWindow(platform::GetDlgItem(dialog, kMainTypeList), enable);
}

}  // namespace

void RunGoCommand(ProgramState& program, platform::WindowHandle dialog) {
  const MainDialogState& state = program.mainDialog;
  using namespace platform;
  ResultListSink list(dialog);

  // "Go" is off while the search runs; rows then open by the kind searched now.
  SetGoEnabled(state, false);
  const ItemKind kind = ChosenKind(state, dialog);
  program.search.searchedKind = kind;
  list.ClearRows();

  // The Find box gives at most kQueryLength characters; an empty box ends the
  // command quietly.
  char16_t query[kQueryUnits] = {};
  GetDlgItemText(dialog, kMainFindBox, query, kQueryUnits);
  if (query[0] == 0) return;

  // "Finding..." is painted before the run blocks the thread.
  SHSipPreference(dialog, kSipDown);
  list.SetRowCountHint(1);
  list.AddResultRow(0, u"Finding...", u"");
  EnableSearchInput(dialog, false);
  SetGoEnabled(state, false);
  UpdateWindow(dialog);

  // "Go" stays disabled until the text, the kind or the options change.
  program.matchCase = SendDlgItemMessage(dialog, kMainMatchCase, kBmGetCheck, 0, 0) == kBstChecked ? 1 : 0;
  RunSearch({program.options, program.matchCase != 0, state.hasPhone, program.search, program.tables}, kind, query,
            list);
  EnableSearchInput(dialog, true);
}
