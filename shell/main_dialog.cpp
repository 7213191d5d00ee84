// The main search dialog. Sections: creation; the Find text and kind
// changes; the options dialogs; closing; the procedure.

#include "shell/main_dialog.h"

#include "core/detect_phone.h"
#include "core/edition.h"
#include "core/options.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/screen_layout.h"
#include "platform/ui/controls.h"
#include "platform/ui/shell.h"
#include "resources/resource_ids.h"
#include "search/run/type_list.h"
#include "shell/about_dialog.h"
#include "shell/go_command.h"
#include "shell/options_commands.h"
#include "shell/options_entry.h"
#include "shell/program_state.h"
#include "shell/result_list.h"
#include "shell/user_manual.h"

namespace {

using platform::WindowHandle;

// ---- Creation -----------------------------------------------------------------

void FillTypeList(MainDialogState& state, WindowHandle dialog) {
  // The list depends on hasPhone, so a position means something only together with that flag;
  // KindAtPosition must get the same value to read it back.
  const auto list = TypeList(state.hasPhone);
  for (std::size_t i = 0; i < list.size(); ++i) {
    FixedText<20> text;
    text.Assign(list[i].text);
    platform::SendDlgItemMessage(dialog, kMainTypeList, platform::kCbInsertString, i,
                                 platform::PointerParam(text.CStr()));
  }
  // Selecting by message sends no change notification, so currentKind is set by hand to match.
  platform::SendDlgItemMessage(dialog, kMainTypeList, platform::kCbSetCurSel, 0, 0);
  state.currentKind = 0;
}

// The order matters: the menu bar must exist before PutOptionsEntry and SetGoEnabled reach through
// it, and hasPhone must be decided before FillTypeList reads it.
void CreateMainDialog(ProgramState& program, WindowHandle dialog) {
  MainDialogState& state = program.mainDialog;
  InitDialogFrame(dialog);
  state.menuBar = CreateMenuBar(dialog, MenuBarKind::Main);
  state.hasPhone = DecideHasPhone();
  // Loading comes before the save below, which would otherwise write the initial options over the
  // stored ones.
  LoadOptions(program.options, program.programDir.View());
  // So that option.dat exists from the first start on.
  if constexpr (Edition::savesOptionsAtStartup) SaveOptions(program.options, program.programDir.View());
  FillTypeList(state, dialog);
  // PutOptionsEntry is told which entry is at the top and answers the one now there; keeping the
  // answer lets the next swap replace the right entry.
  state.currentOptionsCommand =
      PutOptionsEntry(state.menuBar, state.currentOptionsCommand, OptionsEntryOfKind(ItemKind::AllItems));
  CreateResultColumns(dialog);
  SetGoEnabled(state, false);
  platform::SetForegroundWindow(dialog);
}

// ---- The Find text and kind changes --------------------------------------------

bool FindBoxHoldsText(WindowHandle dialog) {
  char16_t text[50] = {};
  return platform::GetDlgItemText(dialog, kMainFindBox, text, 50) > 0;
}

// "Go" is enabled only on a real change; a text longer than 30 characters is
// cut, which notifies once more with the cut text.
void FindTextChanged(MainDialogState& state, WindowHandle dialog) {
  FixedText<50> text;
  platform::GetDlgItemText(dialog, kMainFindBox, text.Data(), 50);
  if (text.Empty()) {
    // Forgetting the last text makes the same word count as a change again: "cat", then empty,
    // then "cat" enables Go.
    state.lastFindText.Clear();
    SetGoEnabled(state, false);
    return;
  }
  if (state.lastFindText == text.View()) return;
  // Stored before the cut below, because SetDlgItemText notifies from inside the call and this
  // function then runs nested.
  state.lastFindText.Assign(text.View());
  SetGoEnabled(state, true);
  // For a pasted text of 35 characters the nested call reads 30, finds them different from the 35
  // just stored, stores them and skips this block, so the nesting ends after one step.
  if (text.Length() > 30) {
    FixedText<31> cut;
    cut.Assign(text.View());
    platform::SetDlgItemText(dialog, kMainFindBox, cut.CStr());
    platform::SendDlgItemMessage(dialog, kMainFindBox, platform::kEmSetSel, 30, 30);
  }
}

void KindChanged(MainDialogState& state, WindowHandle dialog) {
  const int position =
      static_cast<int>(platform::SendDlgItemMessage(dialog, kMainTypeList, platform::kCbGetCurSel, 0, 0));
  const bool hasText = FindBoxHoldsText(dialog);
  // HandleCommand passes on every notification of the combo box, not just a new selection, so an
  // unchanged position must change nothing.
  if (position == state.currentKind) return;
  const auto kind = KindAtPosition(state.hasPhone, position);
  // The combo box answers -1 when nothing is selected; leaving here keeps the options entry and
  // currentKind on the last valid kind.
  if (!kind) return;  // no entry chosen
  state.currentOptionsCommand = PutOptionsEntry(state.menuBar, state.currentOptionsCommand, OptionsEntryOfKind(*kind));
  state.currentKind = position;
  // The same text may be searched in the new kind.
  if (hasText) SetGoEnabled(state, true);
}

// ---- The options dialogs -------------------------------------------------------

bool LowersInputPanelFor(uint16_t command) {
  if (command == kCommandDefaultOptions) return true;
  const OptionsEntry* entry = OptionsEntryOfCommand(command);
  return entry && entry->lowersInputPanel;
}

// Commands 12 to 18 and 40011. After the dialog closes, the search may be
// repeated with the new options.
bool OpenOptions(ProgramState& state, WindowHandle dialog, uint16_t command) {
  // Lowered first, because the call below returns only after the options dialog has closed.
  if (LowersInputPanelFor(command)) platform::SHSipPreference(dialog, platform::kSipDown);
  if (!OpenOptionsDialogOfCommand(state.options, state.programDir.View(), dialog, command)) return false;
  // Go is enabled whether or not an option was changed, but not over an empty Find box.
  if (FindBoxHoldsText(dialog)) SetGoEnabled(state.mainDialog, true);
  return true;
}

bool IsOptionsCommand(uint16_t command) {
  // A command inside the range passes even when this edition has no dialog for it; OpenOptions
  // then answers false.
  return command == kCommandDefaultOptions || (command >= kCommandFileOption && command <= kCommandEmailOption);
}

// ---- Closing -------------------------------------------------------------------

// The title bar's OK: saves and cleans up, ends the dialog, then closes it
// (which saves and cleans up once more, with nothing left to remove).
void CloseThroughOk(ProgramState& state, WindowHandle dialog) {
  SaveOptions(state.options, state.programDir.View());
  state.viewer.copies.RemoveAll();
  // EndDialog only marks the dialog to end, so the window still exists to receive the close
  // message sent next.
  platform::EndDialog(dialog, 1);
  platform::SendMessage(dialog, platform::kWmClose, 0, 0);
}

void CloseMainDialog(ProgramState& state) {
  SaveOptions(state.options, state.programDir.View());
  state.viewer.copies.RemoveAll();
  // The quit message ends the dialog's message loop; this path calls no EndDialog itself.
  platform::PostQuitMessage(0);
}

bool HandleCommand(ProgramState& state, WindowHandle dialog, platform::WParam wParam) {
  const uint16_t command = platform::LowWord(wParam);
  const uint16_t code = platform::HighWord(wParam);
  switch (command) {
    case kMainFindBox:
      if (code != platform::kEnUpdate) return false;
      FindTextChanged(state.mainDialog, dialog);
      return true;
    case kMainTypeList:
      KindChanged(state.mainDialog, dialog);
      return true;
    case kCommandGo:
      RunGoCommand(state, dialog);
      return true;
    case kCommandAbout:
      ShowAbout(dialog);
      return true;
    case kCommandUserManual:
      OpenUserManual(dialog, state.programDir.View());
      return true;
    case platform::kIdOk:
      CloseThroughOk(state, dialog);
      return true;
    default:
      return IsOptionsCommand(command) && OpenOptions(state, dialog, command);
  }
}

ProgramState* StateOf(WindowHandle dialog) {
  return platform::ParamPointer<ProgramState>(platform::GetDialogUserData(dialog));
}

}  // namespace

bool MainDialogProcedure(WindowHandle dialog, uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  // Handled before the state is looked up: the layout needs only the window, so it works while no
  // state is attached.
  if (message == platform::kWmSize) {
    RelayoutForScreen(dialog, kMainSearchTemplates);
    return true;
  }
  // The creation parameter is stored before StateOf reads it, so creation already finds its state.
  // A message that comes earlier finds null and is left unhandled.
  if (message == platform::kWmInitDialog) platform::SetDialogUserData(dialog, lParam);
  ProgramState* state = StateOf(dialog);
  if (!state) return false;
  switch (message) {
    case platform::kWmInitDialog:
      CreateMainDialog(*state, dialog);
      return true;
    case platform::kWmCommand:
      return HandleCommand(*state, dialog, wParam);
    case platform::kWmNotify:
      return HandleResultListNotify(*state, dialog, lParam);
    case platform::kWmClose:
      CloseMainDialog(*state);
      return true;
    default:
      return false;
  }
}
