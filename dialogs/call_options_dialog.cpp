/*
 * Loads the call boxes from the options record and, on Done, stores them before judging them. With
 * none ticked a message appears and the dialog stays open for another try.
 */
#include "dialogs/call_options_dialog.h"

#include "core/options.h"
#include "resources/resource_ids.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/option_controls.h"
#include "dialogs/screen_layout.h"

using namespace platform;

namespace {

// True when the dialog closed. A refusal leaves the three zeros stored.
bool AcceptCallOptions(WindowHandle dialog, uint16_t command) {
  if (!StoreOptionCheckBoxes(dialog, OptionsDialog::Call, {kCallMissed, kCallIncoming, kCallOutgoing})) {
    ShowInvalidChoice(dialog, kMbIconExclamation);
    return false;
  }
  CloseWithCommand(dialog, command);
  return true;
}

}  // namespace

bool CallOptionsProcedure(WindowHandle dialog, uint32_t message, WParam wParam, LParam /*lParam*/) {
  switch (message) {
    case kWmInitDialog:
      InitDialogFrame(dialog);
      CreateMenuBar(dialog, MenuBarKind::Done);
      LoadOptionControls(dialog, OptionsDialog::Call);
      return true;
    case kWmSize:
      RelayoutForScreen(dialog, kCallOptionsTemplates);
      return false;
    case kWmCommand: {
      const uint16_t command = LowWord(wParam);
      // AcceptCallOptions runs only for a Done command. A refused Done returns false, just as a
      // command that is not Done does.
      return IsDoneCommand(command) && AcceptCallOptions(dialog, command);
    }
    default:
      return false;
  }
}
