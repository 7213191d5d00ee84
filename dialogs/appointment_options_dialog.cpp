/*
 * Shows the appointment fields of searchOptions in a dialog and writes them back. Opening loads
 * the controls and then enables the date controls by the stored flag. Tapping the date box or
 * changing the direction writes to the record at once, while the notes box and the date wait for
 * Done.
 */
#include "dialogs/appointment_options_dialog.h"

#include "core/options.h"
#include "resources/resource_ids.h"
#include "dialogs/date_condition.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/option_controls.h"
#include "dialogs/screen_layout.h"

using namespace platform;

namespace {

constexpr DateCondition kAppointmentDateCondition{OptionsDialog::Appointment, kAppointmentDateFilter,
                                                  kAppointmentDateDirection, kAppointmentDate};

void CreateAppointmentOptions(WindowHandle dialog) {
  InitDialogFrame(dialog);
  CreateMenuBar(dialog, MenuBarKind::Done);
  LoadOptionControls(dialog, OptionsDialog::Appointment);
  ShowDateCondition(dialog, kAppointmentDateCondition);
}

void AcceptAppointmentOptions(WindowHandle dialog, uint16_t command) {
  StoreOptionControl(dialog, OptionsDialog::Appointment, kAppointmentText);
  // Must come before StoreDateChoice, which goes by the stored flag and not by the box itself.
  StoreDateFilter(dialog, kAppointmentDateCondition);
  StoreDateChoice(dialog, kAppointmentDateCondition);
  CloseWithCommand(dialog, command);
}

// Commands by their number alone; the notification code is not looked at.
bool HandleAppointmentCommand(WindowHandle dialog, uint16_t command) {
  switch (command) {
    case kAppointmentDateFilter:
      // Ticking the box also stores the direction shown in the list; clearing it leaves the stored
      // direction alone.
      DateConditionSwitched(dialog, kAppointmentDateCondition, DirectionOnClear::Left);
      return true;
    case kAppointmentDateDirection:
      StoreOptionControl(dialog, OptionsDialog::Appointment, kAppointmentDateDirection);
      return true;
    default:
      if (!IsDoneCommand(command)) return false;
      AcceptAppointmentOptions(dialog, command);
      return true;
  }
}

}  // namespace

bool AppointmentOptionsProcedure(WindowHandle dialog, uint32_t message, WParam wParam, LParam /*lParam*/) {
  switch (message) {
    case kWmInitDialog:
      CreateAppointmentOptions(dialog);
      return true;
    case kWmSize:
      RelayoutForScreen(dialog, kAppointmentOptionsTemplates);
      // Reported as not handled, so the default handling of the size change still takes place.
      return false;
    case kWmCommand:
      return HandleAppointmentCommand(dialog, LowWord(wParam));
    default:
      return false;
  }
}
