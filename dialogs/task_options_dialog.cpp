/*
 * Runs the task options dialog, which has a single box to store. The record is loaded into it at
 * the start and written back only on Done.
 */
#include "dialogs/task_options_dialog.h"

#include "core/options.h"
#include "resources/resource_ids.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/option_controls.h"
#include "dialogs/screen_layout.h"

using namespace platform;

bool TaskOptionsProcedure(WindowHandle dialog, uint32_t message, WParam wParam, LParam /*lParam*/) {
  switch (message) {
    case kWmInitDialog:
      InitDialogFrame(dialog);
      CreateMenuBar(dialog, MenuBarKind::Done);
      LoadOptionControls(dialog, OptionsDialog::Task);
      return true;
    case kWmSize:
      RelayoutForScreen(dialog, kTaskOptionsTemplates);
      return false;
    case kWmCommand: {
      const uint16_t command = LowWord(wParam);
      // A click on the box itself also ends here, so ticking it changes nothing in the record
      // until Done.
      if (!IsDoneCommand(command)) return false;
      StoreOptionControl(dialog, OptionsDialog::Task, kTaskText);
      CloseWithCommand(dialog, command);
      return true;
    }
    default:
      return false;
  }
}
