/*
 * Fills the group boxes from the options record when the dialog opens and copies them back on
 * Done. The copy comes first and the check second, so the record already holds the new ticks when
 * an empty choice is refused.
 */
#include "dialogs/contact_options_dialog.h"

#include "core/options.h"
#include "resources/resource_ids.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/option_controls.h"
#include "dialogs/screen_layout.h"

using namespace platform;

namespace {

void CreateContactOptions(WindowHandle dialog) {
  InitDialogFrame(dialog);
  CreateMenuBar(dialog, MenuBarKind::Done);
  LoadOptionControls(dialog, OptionsDialog::Contact);
}

// True when the dialog closed. A refusal leaves the six zeros stored.
bool AcceptContactOptions(WindowHandle dialog, uint16_t command) {
  // The six field groups, in the order they are stored.
  const bool anyGroup = StoreOptionCheckBoxes(dialog, OptionsDialog::Contact,
                                              {kContactPersonal, kContactHome, kContactWork, kContactEmailWeb,
                                               kContactNotes, kContactCategories});
  // One ticked group is enough: with only Notes ticked, five flags become 0, one becomes 1 and the
  // dialog closes.
  if (!anyGroup) {
    ShowInvalidChoice(dialog, kMbIconInformation);
    return false;
  }
  CloseWithCommand(dialog, command);
  return true;
}

}  // namespace

bool ContactOptionsProcedure(WindowHandle dialog, uint32_t message, WParam wParam, LParam /*lParam*/) {
  switch (message) {
    case kWmInitDialog:
      CreateContactOptions(dialog);
      return true;
    case kWmSize:
      RelayoutForScreen(dialog, kContactOptionsTemplates);
      return false;
    case kWmCommand: {
      const uint16_t command = LowWord(wParam);
      // The result tells whether the dialog closed, so a refused Done counts as not handled.
      return IsDoneCommand(command) && AcceptContactOptions(dialog, command);
    }
    default:
      return false;
  }
}
