#include "dialogs/reset_dialog.h"

#include "core/options.h"
#include "core/program_dir.h"
#include "dialogs/option_controls.h"
#include "platform/ui/window.h"
#include "resources/resource_ids.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/screen_layout.h"

using namespace platform;

bool ResetOptionsProcedure(WindowHandle dialog, uint32_t message, WParam wParam, LParam lParam) {
  SearchOptions* options = DialogOptions(dialog, message, lParam);
  if (!options) return false;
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
        ResetOptions(*options);
        SaveOptions(*options, ProgramDir.View());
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
