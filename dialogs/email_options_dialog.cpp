/*
 * Edits the email fields of searchOptions through a dialog. Opening loads the controls and greys
 * out the date controls if the condition is off; the date box and the direction are written as
 * they change. Done writes the message parts and the date box, and goes on to the direction, the
 * date and closing only if a part is ticked.
 */
#include "dialogs/email_options_dialog.h"

#include "core/options.h"
#include "resources/resource_ids.h"
#include "dialogs/date_condition.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/option_controls.h"
#include "dialogs/screen_layout.h"

using namespace platform;

namespace {

constexpr DateCondition kMailDateCondition{OptionsDialog::Email, kMailDateFilter, kMailDateDirection, kMailDate};

void CreateEmailOptions(WindowHandle dialog) {
  InitDialogFrame(dialog);
  CreateMenuBar(dialog, MenuBarKind::Done);
  InitCommonControls();
  LoadOptionControls(dialog, OptionsDialog::Email);
  ShowDateCondition(dialog, kMailDateCondition);
}

// True when the dialog closed. A refusal leaves the four zeros stored.
bool AcceptEmailOptions(WindowHandle dialog, uint16_t command) {
  // The parts of a message, in the order they are stored.
  const bool anyPart =
      StoreOptionCheckBoxes(dialog, OptionsDialog::Email, {kMailSender, kMailRecipients, kMailSubject, kMailContent});
  // Stored ahead of the refusal, so the flag matches the box even if the dialog stays open, and
  // StoreDateChoice below reads the current value.
  StoreDateFilter(dialog, kMailDateCondition);
  if (!anyPart) {
    ShowInvalidChoice(dialog, kMbIconInformation);
    return false;
  }
  // Reached only on acceptance: after a refusal the stored date is still the earlier one.
  StoreDateChoice(dialog, kMailDateCondition);
  CloseWithCommand(dialog, command);
  return true;
}

bool HandleEmailCommand(WindowHandle dialog, uint16_t command) {
  switch (command) {
    case kMailDateFilter:
      // Clearing the box keeps the direction already stored; ticking it stores the one shown.
      DateConditionSwitched(dialog, kMailDateCondition, DirectionOnClear::Left);
      return true;
    case kMailDateDirection:
      // Whatever the notification; reported as not handled.
      StoreOptionControl(dialog, OptionsDialog::Email, kMailDateDirection);
      return false;
    default:
      // False both for a command that is not Done and for a Done that was refused.
      return IsDoneCommand(command) && AcceptEmailOptions(dialog, command);
  }
}

}  // namespace

bool EmailOptionsProcedure(WindowHandle dialog, uint32_t message, WParam wParam, LParam /*lParam*/) {
  switch (message) {
    case kWmInitDialog:
      CreateEmailOptions(dialog);
      return true;
    case kWmSize:
      RelayoutForScreen(dialog, kEmailOptionsTemplates);
      return false;
    case kWmCommand:
      return HandleEmailCommand(dialog, LowWord(wParam));
    default:
      return false;
  }
}
