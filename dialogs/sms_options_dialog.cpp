/*
 * Runs the SMS options dialog over the shared options record. Opening fills the controls from the
 * record; after that the date filter and direction commands write to it at once, while the two
 * search boxes and the date wait for Done.
 */
#include "dialogs/sms_options_dialog.h"

#include "core/options.h"
#include "resources/resource_ids.h"
#include "dialogs/date_condition.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/option_controls.h"
#include "dialogs/screen_layout.h"

using namespace platform;

namespace {

constexpr DateCondition kSmsDateCondition{OptionsDialog::Sms, kSmsDateFilter, kSmsDateDirection, kSmsDate};

void CreateSmsOptions(WindowHandle dialog) {
  InitDialogFrame(dialog);
  CreateMenuBar(dialog, MenuBarKind::Done);
  LoadOptionControls(dialog, OptionsDialog::Sms);
  ShowDateCondition(dialog, kSmsDateCondition);
}

// True when the dialog closed. A refusal leaves the two zeros stored.
bool AcceptSmsOptions(WindowHandle dialog, uint16_t command) {
  const bool anyField = StoreOptionCheckBoxes(dialog, OptionsDialog::Sms, {kSmsSender, kSmsContent});
  // Runs before the refusal below, so the filter is stored even when the dialog stays open; the
  // date choice is stored only once a field is ticked.
  StoreDateFilter(dialog, kSmsDateCondition);
  if (!anyField) {
    ShowInvalidChoice(dialog, kMbIconExclamation);
    return false;
  }
  StoreDateChoice(dialog, kSmsDateCondition);
  CloseWithCommand(dialog, command);
  return true;
}

bool HandleSmsCommand(WindowHandle dialog, uint16_t command) {
  switch (command) {
    case kSmsDateFilter:
      // Ticked or cleared, the list's selection is taken.
      DateConditionSwitched(dialog, kSmsDateCondition, DirectionOnClear::Stored);
      return true;
    case kSmsDateDirection:
      // Whatever the notification.
      StoreOptionControl(dialog, OptionsDialog::Sms, kSmsDateDirection);
      return true;
    default:
      // The && keeps other commands from storing anything. A refused Done answers false, just as
      // an unknown command does.
      return IsDoneCommand(command) && AcceptSmsOptions(dialog, command);
  }
}

}  // namespace

bool SmsOptionsProcedure(WindowHandle dialog, uint32_t message, WParam wParam, LParam /*lParam*/) {
  switch (message) {
    case kWmInitDialog:
      CreateSmsOptions(dialog);
      return true;
    case kWmSize:
      RelayoutForScreen(dialog, kSmsOptionsTemplates);
      return false;
    case kWmCommand:
      // The low word is the control's identifier; the notification code in the high word is
      // dropped here.
      return HandleSmsCommand(dialog, LowWord(wParam));
    default:
      return false;
  }
}
