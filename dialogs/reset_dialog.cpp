/*
 * Asks for a yes or no before resetting the options. The target arrives as the creation parameter,
 * is kept in the dialog's user data and is fetched again for every message, so it must outlive the
 * dialog.
 */
#include "dialogs/reset_dialog.h"

#include "core/options.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/screen_layout.h"
#include "platform/ui/window.h"
#include "resources/resource_ids.h"

using namespace platform;

bool ResetOptionsProcedure(WindowHandle dialog, uint32_t message, WParam wParam, LParam lParam) {
  if (message == kWmInitDialog) SetDialogUserData(dialog, lParam);
  const ResetTarget* target = ParamPointer<const ResetTarget>(GetDialogUserData(dialog));
  // Messages that come before kWmInitDialog find no target yet and are left to the default
  // handling.
  if (!target) return false;
  switch (message) {
    case kWmInitDialog:
      InitDialogFrame(dialog);
      CreateMenuBar(dialog, MenuBarKind::Confirmation);
      return true;
    case kWmSize:
      RelayoutForScreen(dialog, kResetTemplates);
      return false;
    case kWmCommand: {
      const uint16_t command = LowWord(wParam);
      // The title bar's Done counts as "YES".
      if (command == kCommandYes || command == kIdOk) {
        ResetOptions(target->options);
        // Saved after the reset, so that the file receives the default values.
        SaveOptions(target->options, target->programDir);
        EndDialog(dialog, command);
        return true;
      }
      if (command == kCommandNo) {
        EndDialog(dialog, kCommandNo);
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}
