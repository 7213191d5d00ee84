// The main search dialog. Sections: creation; the Find text and kind
// changes; the options dialogs; closing; the procedure.

#include "shell/main_dialog.h"

#include "core/detect_phone.h"
#include "core/edition.h"
#include "core/options.h"
#include "search/run/type_list.h"
#include "platform/ui/controls.h"
#include "platform/ui/shell.h"
#include "resources/resource_ids.h"
#include "search/pim/pim_connection.h"
#include "shell/about_dialog.h"
#include "dialogs/dialog_frame.h"
#include "shell/go_command.h"
#include "shell/main_dialog_state.h"
#include "shell/options_commands.h"
#include "shell/options_entry.h"
#include "shell/result_list.h"
#include "dialogs/screen_layout.h"
#include "shell/user_manual.h"
#include "viewer/attachment_copies.h"

MainDialogState mainDialogState;

namespace {

using platform::WindowHandle;

// ---- Creation -----------------------------------------------------------------

void FillTypeList(WindowHandle dialog) {
  const auto list = TypeList();
  for (std::size_t i = 0; i < list.size(); ++i) {
    FixedText<20> text;
    text.Assign(list[i].text);
    platform::SendDlgItemMessage(dialog, kMainTypeList, platform::kCbInsertString, i,
                                 platform::PointerParam(text.CStr()));
  }
  platform::SendDlgItemMessage(dialog, kMainTypeList, platform::kCbSetCurSel, 0, 0);
  mainDialogState.currentKind = 0;
}

void CreateMainDialog(WindowHandle dialog) {
  InitDialogFrame(dialog);
  mainDialogState.menuBar = CreateMenuBar(dialog, MenuBarKind::Main);
  HasPhone = DecideHasPhone();
  LoadOptions();
  // So that option.dat exists from the first start on.
  if constexpr (Edition::savesOptionsAtStartup) SaveOptions();
  FillTypeList(dialog);
  auto& state = mainDialogState;
  state.currentOptionsCommand =
      PutOptionsEntry(state.menuBar, state.currentOptionsCommand, OptionsEntryOfKind(ItemKind::AllItems));
  CreateResultColumns(dialog);
  SetGoEnabled(false);
  platform::SetForegroundWindow(dialog);
}

// ---- The Find text and kind changes --------------------------------------------

bool FindBoxHoldsText(WindowHandle dialog) {
  char16_t text[50] = {};
  return platform::GetDlgItemText(dialog, kMainFindBox, text, 50) > 0;
}

// "Go" is enabled only on a real change; a text longer than 30 characters is
// cut, which notifies once more with the cut text.
void FindTextChanged(WindowHandle dialog) {
  FixedText<50> text;
  platform::GetDlgItemText(dialog, kMainFindBox, text.Data(), 50);
  if (text.Empty()) {
    mainDialogState.lastFindText.Clear();
    SetGoEnabled(false);
    return;
  }
  if (mainDialogState.lastFindText == text.View()) return;
  mainDialogState.lastFindText.Assign(text.View());
  SetGoEnabled(true);
  if (text.Length() > 30) {
    FixedText<31> cut;
    cut.Assign(text.View());
    platform::SetDlgItemText(dialog, kMainFindBox, cut.CStr());
    platform::SendDlgItemMessage(dialog, kMainFindBox, platform::kEmSetSel, 30, 30);
  }
}

void KindChanged(WindowHandle dialog) {
  const int position =
      static_cast<int>(platform::SendDlgItemMessage(dialog, kMainTypeList, platform::kCbGetCurSel, 0, 0));
  const bool hasText = FindBoxHoldsText(dialog);
  if (position == mainDialogState.currentKind) return;
  const auto kind = KindAtPosition(position);
  if (!kind) return;  // no entry chosen
  mainDialogState.currentOptionsCommand =
      PutOptionsEntry(mainDialogState.menuBar, mainDialogState.currentOptionsCommand, OptionsEntryOfKind(*kind));
  mainDialogState.currentKind = position;
  // The same text may be searched in the new kind.
  if (hasText) SetGoEnabled(true);
}

// ---- The options dialogs -------------------------------------------------------

bool LowersInputPanelFor(uint16_t command) {
  if (command == kCommandDefaultOptions) return true;
  const OptionsEntry* entry = OptionsEntryOfCommand(command);
  return entry && entry->lowersInputPanel;
}

// Commands 12 to 18 and 40011. After the dialog closes, the search may be
// repeated with the new options.
bool OpenOptions(WindowHandle dialog, uint16_t command) {
  if (LowersInputPanelFor(command)) platform::SHSipPreference(dialog, platform::kSipDown);
  if (!OpenOptionsDialogOfCommand(dialog, command)) return false;
  if (FindBoxHoldsText(dialog)) SetGoEnabled(true);
  return true;
}

bool IsOptionsCommand(uint16_t command) {
  return command == kCommandDefaultOptions || (command >= kCommandFileOption && command <= kCommandEmailOption);
}

// ---- Closing -------------------------------------------------------------------

// The title bar's OK: saves and cleans up, ends the dialog, then closes it
// (which saves and cleans up once more, with nothing left to remove).
void CloseThroughOk(WindowHandle dialog) {
  SaveOptions();
  RemoveAttachmentCopies();
  platform::EndDialog(dialog, 1);
  platform::SendMessage(dialog, platform::kWmClose, 0, 0);
}

void CloseMainDialog() {
  PimDisconnect();
  SaveOptions();
  RemoveAttachmentCopies();
  platform::PostQuitMessage(0);
}

bool HandleCommand(WindowHandle dialog, platform::WParam wParam) {
  const uint16_t command = platform::LowWord(wParam);
  const uint16_t code = platform::HighWord(wParam);
  switch (command) {
    case kMainFindBox:
      if (code != platform::kEnUpdate) return false;
      FindTextChanged(dialog);
      return true;
    case kMainTypeList:
      KindChanged(dialog);
      return true;
    case kCommandGo:
      RunGoCommand(dialog);
      return true;
    case kCommandAbout:
      ShowAbout(dialog);
      return true;
    case kCommandUserManual:
      OpenUserManual(dialog);
      return true;
    case platform::kIdOk:
      CloseThroughOk(dialog);
      return true;
    default:
      return IsOptionsCommand(command) && OpenOptions(dialog, command);
  }
}

}  // namespace

bool MainDialogProcedure(WindowHandle dialog, uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  switch (message) {
    case platform::kWmInitDialog:
      CreateMainDialog(dialog);
      return true;
    case platform::kWmSize:
      RelayoutForScreen(dialog, kMainSearchTemplates);
      return true;
    case platform::kWmCommand:
      return HandleCommand(dialog, wParam);
    case platform::kWmNotify:
      return HandleResultListNotify(dialog, lParam);
    case platform::kWmClose:
      CloseMainDialog();
      return true;
    default:
      return false;
  }
}
