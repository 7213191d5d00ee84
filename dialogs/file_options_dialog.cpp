#include "dialogs/file_options_dialog.h"

#include "core/options.h"
#include "platform/ui/controls.h"
#include "resources/resource_ids.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/option_controls.h"
#include "dialogs/screen_layout.h"

using namespace platform;

namespace {

// The edit shows at most this many characters; the field keeps one less.
constexpr int kShownExtension = 10;
// How much of the edit's text the update handling reads.
constexpr int kReadExtension = 14;

// The five group boxes, in the order they are stored.
constexpr uint16_t kGroupBoxes[] = {kFileWord, kFileExcel, kFilePowerPoint, kFilePhoto, kFileVideoMusic};

// "All Files" greys out every other choice; their check marks stay.
void EnableChoicesBelowAllFiles(WindowHandle dialog, bool enable) {
  for (const uint16_t box : kGroupBoxes) EnableControl(dialog, box, enable);
  EnableControl(dialog, kFileTyped, enable);
}

void EnableEditByTypedBox(WindowHandle dialog) {
  EnableControl(dialog, kFileTypedExt, CheckState(dialog, kFileTyped) == 1);
}

void CreateFileOptions(WindowHandle dialog) {
  InitDialogFrame(dialog);
  CreateMenuBar(dialog, MenuBarKind::Done);
  LoadOptionControls(dialog, OptionsDialog::File);
  if (searchOptions.fileAll != 0) {
    EnableChoicesBelowAllFiles(dialog, false);
    EnableControl(dialog, kFileTypedExt, false);
  }
  // After "All Files": with both flags set the edit is enabled while 1134 is not.
  EnableEditByTypedBox(dialog);
}

void AllFilesSwitched(WindowHandle dialog) {
  if (CheckState(dialog, kFileAll) == 1) {
    EnableChoicesBelowAllFiles(dialog, false);
    EnableControl(dialog, kFileTypedExt, false);
    return;
  }
  EnableChoicesBelowAllFiles(dialog, true);
  EnableEditByTypedBox(dialog);
}

// Sent before the edit shows a change: the edit never shows more than ten
// characters, with the caret after the last.
void ExtensionUpdated(WindowHandle dialog) {
  char16_t text[kReadExtension + 1] = {};
  const int length = GetDlgItemText(dialog, kFileTypedExt, text, kReadExtension + 1);
  if (length <= kShownExtension) return;
  text[kShownExtension] = 0;
  SetDlgItemText(dialog, kFileTypedExt, text);
  SendDlgItemMessage(dialog, kFileTypedExt, kEmSetSel, kShownExtension, kShownExtension);
}

// True when the dialog closed.
bool ConfirmFileOptions(WindowHandle dialog, uint16_t command) {
  // Every check state, disabled or not, is stored before any refusal.
  const bool anyFlag = StoreOptionCheckBoxes(dialog, OptionsDialog::File,
                                             {kFileWord, kFileExcel, kFilePowerPoint, kFilePhoto, kFileVideoMusic,
                                              kFileAll, kFileTyped});
  if (searchOptions.fileTyped == 1) {
    StoreOptionControl(dialog, OptionsDialog::File, kFileTypedExt);
    if (searchOptions.fileTypedExt.Empty()) {
      MessageBox(dialog, u"Please input file type.", u"Prompt", kMbOk | kMbIconInformation);
      return false;
    }
  }
  if (!anyFlag) {
    ShowInvalidChoice(dialog, kMbIconInformation);
    return false;
  }
  CloseWithCommand(dialog, command);
  return true;
}

bool HandleFileOptionsCommand(WindowHandle dialog, WParam wParam) {
  const uint16_t command = LowWord(wParam);
  switch (command) {
    case kFileAll:
      AllFilesSwitched(dialog);
      return true;
    case kFileTyped:
      EnableEditByTypedBox(dialog);
      return true;
    case kFileTypedExt:
      if (HighWord(wParam) != kEnUpdate) return false;
      ExtensionUpdated(dialog);
      return true;
    default:
      return IsDoneCommand(command) && ConfirmFileOptions(dialog, command);
  }
}

}  // namespace

bool FileOptionsProcedure(WindowHandle dialog, uint32_t message, WParam wParam, LParam /*lParam*/) {
  switch (message) {
    case kWmInitDialog:
      CreateFileOptions(dialog);
      return true;
    case kWmSize:
      RelayoutForScreen(dialog, kFileOptionsTemplates);
      return false;
    case kWmCommand:
      return HandleFileOptionsCommand(dialog, wParam);
    default:
      return false;
  }
}
