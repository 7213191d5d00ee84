#include "dialogs/file_options_dialog.h"

#include "core/options.h"
#include "platform/ui/controls.h"
#include "resources/resource_ids.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/screen_layout.h"

using namespace platform;

namespace {

// The edit shows at most this many characters; the field keeps one less.
constexpr int kShownExtension = 10;
// How much of the edit's text the update handling reads.
constexpr int kReadExtension = 14;

// The five group boxes and their fields, in the order they are stored.
struct GroupBox {
  uint16_t id;
  int32_t SearchOptions::*field;
};
constexpr GroupBox kGroupBoxes[] = {
    {kFileWord, &SearchOptions::fileWord},
    {kFileExcel, &SearchOptions::fileExcel},
    {kFilePowerPoint, &SearchOptions::filePowerPoint},
    {kFilePhoto, &SearchOptions::filePhoto},
    {kFileVideoMusic, &SearchOptions::fileVideoMusic},
};

// "All Files" greys out every other choice; their check marks stay.
void EnableChoicesBelowAllFiles(WindowHandle dialog, bool enable) {
  for (const auto& box : kGroupBoxes) EnableControl(dialog, box.id, enable);
  EnableControl(dialog, kFileTyped, enable);
}

void EnableEditByTypedBox(WindowHandle dialog) {
  EnableControl(dialog, kFileTypedExt, CheckState(dialog, kFileTyped) == 1);
}

void CreateFileOptions(WindowHandle dialog) {
  InitDialogFrame(dialog);
  CreateMenuBar(dialog, MenuBarKind::Done);
  for (const auto& box : kGroupBoxes) SetCheckFromFlag(dialog, box.id, searchOptions.*box.field);
  if (searchOptions.fileAll != 0) {
    SetCheckFromFlag(dialog, kFileAll, 1);
    EnableChoicesBelowAllFiles(dialog, false);
    EnableControl(dialog, kFileTypedExt, false);
  } else {
    SetCheckFromFlag(dialog, kFileAll, 0);
  }
  SetCheckFromFlag(dialog, kFileTyped, searchOptions.fileTyped);
  // A field loaded from a file may lack its terminator.
  FixedText<10> extension;
  extension.Assign(searchOptions.fileTypedExt.View());
  SetDlgItemText(dialog, kFileTypedExt, extension.CStr());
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

// Stores every check state, disabled or not, before any refusal.
void StoreFileFlags(WindowHandle dialog) {
  for (const auto& box : kGroupBoxes) searchOptions.*box.field = CheckState(dialog, box.id);
  searchOptions.fileAll = CheckState(dialog, kFileAll);
  searchOptions.fileTyped = CheckState(dialog, kFileTyped);
}

bool AnyFileFlag() {
  for (const auto& box : kGroupBoxes)
    if (searchOptions.*box.field != 0) return true;
  return searchOptions.fileAll != 0 || searchOptions.fileTyped != 0;
}

// True when the dialog closed.
bool ConfirmFileOptions(WindowHandle dialog, uint16_t command) {
  StoreFileFlags(dialog);
  if (searchOptions.fileTyped == 1) {
    // The field holds nine characters and its terminator: a tenth is dropped.
    GetDlgItemText(dialog, kFileTypedExt, searchOptions.fileTypedExt.Data(),
                   static_cast<int>(searchOptions.fileTypedExt.capacity));
    if (searchOptions.fileTypedExt.Empty()) {
      MessageBox(dialog, u"Please input file type.", u"Prompt", kMbOk | kMbIconInformation);
      return false;
    }
  }
  if (!AnyFileFlag()) {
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
