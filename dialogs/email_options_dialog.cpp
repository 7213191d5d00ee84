#include "dialogs/email_options_dialog.h"

#include "core/options.h"
#include "dialogs/date_condition.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/option_controls.h"
#include "dialogs/screen_layout.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

constexpr DateCondition kMailDateCondition{OptionsDialog::Email, kMailDateFilter, kMailDateDirection, kMailDate};

void CreateEmailOptions(SearchOptions& options, WindowHandle dialog) {
  InitDialogFrame(dialog);
  CreateMenuBar(dialog, MenuBarKind::Done);
  InitCommonControls();
  LoadOptionControls(options, dialog, OptionsDialog::Email);
  ShowDateCondition(options, dialog, kMailDateCondition);
}

// True when the dialog closed. A refusal leaves the four zeros stored.
bool AcceptEmailOptions(SearchOptions& options, WindowHandle dialog, uint16_t command) {
  // The parts of a message, in the order they are stored.
  const bool anyPart = StoreOptionCheckBoxes(options, dialog, OptionsDialog::Email,
                                             {kMailSender, kMailRecipients, kMailSubject, kMailContent});
  StoreDateFilter(options, dialog, kMailDateCondition);
  if (!anyPart) {
    ShowInvalidChoice(dialog, kMbIconInformation);
    return false;
  }
  StoreDateChoice(options, dialog, kMailDateCondition);
  CloseWithCommand(dialog, command);
  return true;
}

bool HandleEmailCommand(SearchOptions& options, WindowHandle dialog, uint16_t command) {
  switch (command) {
    case kMailDateFilter:
      DateConditionSwitched(options, dialog, kMailDateCondition, DirectionOnClear::Left);
      return true;
    case kMailDateDirection:
      // Whatever the notification; reported as not handled.
      StoreOptionControl(options, dialog, OptionsDialog::Email, kMailDateDirection);
      return false;
    default:
      return IsDoneCommand(command) && AcceptEmailOptions(options, dialog, command);
  }
}

}  // namespace

bool EmailOptionsProcedure(WindowHandle dialog, uint32_t message, WParam wParam, LParam lParam) {
  SearchOptions* options = DialogOptions(dialog, message, lParam);
  if (!options) return false;
  switch (message) {
    case kWmInitDialog:
      CreateEmailOptions(*options, dialog);
      return true;
    case kWmSize:
      RelayoutForScreen(dialog, kEmailOptionsTemplates);
      return false;
    case kWmCommand:
      return HandleEmailCommand(*options, dialog, LowWord(wParam));
    default:
      return false;
  }
}
