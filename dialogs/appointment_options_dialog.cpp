#include "dialogs/appointment_options_dialog.h"

#include "core/options.h"
#include "dialogs/date_condition.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/option_controls.h"
#include "dialogs/screen_layout.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

constexpr DateCondition kAppointmentDateCondition{OptionsDialog::Appointment, kAppointmentDateFilter,
                                                  kAppointmentDateDirection, kAppointmentDate};

void CreateAppointmentOptions(SearchOptions& options, WindowHandle dialog) {
  InitDialogFrame(dialog);
  CreateMenuBar(dialog, MenuBarKind::Done);
  LoadOptionControls(options, dialog, OptionsDialog::Appointment);
  ShowDateCondition(options, dialog, kAppointmentDateCondition);
}

void AcceptAppointmentOptions(SearchOptions& options, WindowHandle dialog, uint16_t command) {
  StoreOptionControl(options, dialog, OptionsDialog::Appointment, kAppointmentText);
  StoreDateFilter(options, dialog, kAppointmentDateCondition);
  StoreDateChoice(options, dialog, kAppointmentDateCondition);
  CloseWithCommand(dialog, command);
}

// Commands by their number alone; the notification code is not looked at.
bool HandleAppointmentCommand(SearchOptions& options, WindowHandle dialog, uint16_t command) {
  switch (command) {
    case kAppointmentDateFilter:
      DateConditionSwitched(options, dialog, kAppointmentDateCondition, DirectionOnClear::Left);
      return true;
    case kAppointmentDateDirection:
      StoreOptionControl(options, dialog, OptionsDialog::Appointment, kAppointmentDateDirection);
      return true;
    default:
      if (!IsDoneCommand(command)) return false;
      AcceptAppointmentOptions(options, dialog, command);
      return true;
  }
}

}  // namespace

bool AppointmentOptionsProcedure(WindowHandle dialog, uint32_t message, WParam wParam, LParam lParam) {
  SearchOptions* options = DialogOptions(dialog, message, lParam);
  if (!options) return false;
  switch (message) {
    case kWmInitDialog:
      CreateAppointmentOptions(*options, dialog);
      return true;
    case kWmSize:
      RelayoutForScreen(dialog, kAppointmentOptionsTemplates);
      return false;
    case kWmCommand:
      return HandleAppointmentCommand(*options, dialog, LowWord(wParam));
    default:
      return false;
  }
}
