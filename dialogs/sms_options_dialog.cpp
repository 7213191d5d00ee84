#include "dialogs/sms_options_dialog.h"

#include "core/options.h"
#include "dialogs/date_condition.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/option_controls.h"
#include "dialogs/screen_layout.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

constexpr DateCondition kSmsDateCondition{OptionsDialog::Sms, kSmsDateFilter, kSmsDateDirection, kSmsDate};

void CreateSmsOptions(SearchOptions& options, WindowHandle dialog) {
  InitDialogFrame(dialog);
  CreateMenuBar(dialog, MenuBarKind::Done);
  LoadOptionControls(options, dialog, OptionsDialog::Sms);
  ShowDateCondition(options, dialog, kSmsDateCondition);
}

// True when the dialog closed. A refusal leaves the two zeros stored.
bool AcceptSmsOptions(SearchOptions& options, WindowHandle dialog, uint16_t command) {
  const bool anyField = StoreOptionCheckBoxes(options, dialog, OptionsDialog::Sms, {kSmsSender, kSmsContent});
  StoreDateFilter(options, dialog, kSmsDateCondition);
  if (!anyField) {
    ShowInvalidChoice(dialog, kMbIconExclamation);
    return false;
  }
  StoreDateChoice(options, dialog, kSmsDateCondition);
  CloseWithCommand(dialog, command);
  return true;
}

bool HandleSmsCommand(SearchOptions& options, WindowHandle dialog, uint16_t command) {
  switch (command) {
    case kSmsDateFilter:
      // Ticked or cleared, the list's selection is taken.
      DateConditionSwitched(options, dialog, kSmsDateCondition, DirectionOnClear::Stored);
      return true;
    case kSmsDateDirection:
      // Whatever the notification.
      StoreOptionControl(options, dialog, OptionsDialog::Sms, kSmsDateDirection);
      return true;
    default:
      return IsDoneCommand(command) && AcceptSmsOptions(options, dialog, command);
  }
}

}  // namespace

bool SmsOptionsProcedure(WindowHandle dialog, uint32_t message, WParam wParam, LParam lParam) {
  SearchOptions* options = DialogOptions(dialog, message, lParam);
  if (!options) return false;
  switch (message) {
    case kWmInitDialog:
      CreateSmsOptions(*options, dialog);
      return true;
    case kWmSize:
      RelayoutForScreen(dialog, kSmsOptionsTemplates);
      return false;
    case kWmCommand:
      return HandleSmsCommand(*options, dialog, LowWord(wParam));
    default:
      return false;
  }
}
