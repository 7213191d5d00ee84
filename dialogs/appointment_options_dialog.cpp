/*
 * Copies the appointment settings from searchOptions into the dialog's controls when it opens, and
 * the user's choices back as commands arrive. Changes to the date condition or its direction reach
 * the record at once, so they stay even if Done never follows. The code here changes the record in
 * memory and does not itself call SaveOptions.
 */
#include "dialogs/appointment_options_dialog.h"

#include "core/options.h"
#include "resources/resource_ids.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/screen_layout.h"

using namespace platform;

namespace {

void EnableDateChoice(WindowHandle dialog, bool enable) {
  EnableControl(dialog, kAppointmentDateDirection, enable);
  EnableControl(dialog, kAppointmentDate, enable);
}

void CreateAppointmentOptions(WindowHandle dialog) {
  InitDialogFrame(dialog);
  CreateMenuBar(dialog, MenuBarKind::Done);
  SetCheckFromFlag(dialog, kAppointmentText, searchOptions.apptText);
  SetCheckFromFlag(dialog, kAppointmentDateFilter, searchOptions.apptDateFilter);
  FillDirectionList(dialog, kAppointmentDateDirection, searchOptions.apptDateDirection);
  EnableDateChoice(dialog, searchOptions.apptDateFilter == 1);
  // Opening on today's date whatever was stored would make the next Done
  // replace the chosen day.
  ShowStoredDate(dialog, kAppointmentDate, searchOptions.apptDate);
}

// Switching the condition on also stores the direction now shown, but the day waits for Done.
// Switching it off only disables the two controls and leaves the stored direction and day as they
// were.
void DateConditionSwitched(WindowHandle dialog) {
  searchOptions.apptDateFilter = CheckState(dialog, kAppointmentDateFilter);
  if (searchOptions.apptDateFilter == 1) {
    EnableDateChoice(dialog, true);
    searchOptions.apptDateDirection = SelectedPosition(dialog, kAppointmentDateDirection);
  } else {
    EnableDateChoice(dialog, false);
  }
}

void AcceptAppointmentOptions(WindowHandle dialog, uint16_t command) {
  searchOptions.apptText = CheckState(dialog, kAppointmentText);
  searchOptions.apptDateFilter = CheckState(dialog, kAppointmentDateFilter);
  // With the filter off, the stored direction and day are kept, so the dialog shows them again the
  // next time it opens.
  if (searchOptions.apptDateFilter == 1) {
    searchOptions.apptDateDirection = SelectedPosition(dialog, kAppointmentDateDirection);
    searchOptions.apptDate = PickerDate(dialog, kAppointmentDate);
  }
  CloseWithCommand(dialog, command);
}

// Commands by their number alone; the notification code is not looked at.
bool HandleAppointmentCommand(WindowHandle dialog, uint16_t command) {
  switch (command) {
    case kAppointmentDateFilter:
      DateConditionSwitched(dialog);
      return true;
    case kAppointmentDateDirection:
      searchOptions.apptDateDirection = SelectedPosition(dialog, kAppointmentDateDirection);
      return true;
    default:
      // Reached only after the two date controls are ruled out. Other commands, such as a click on
      // the notes box, return false, and that box is read on Done.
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
      // The size message is reported as not handled even though the layout was redone.
      RelayoutForScreen(dialog, kAppointmentOptionsTemplates);
      return false;
    case kWmCommand:
      return HandleAppointmentCommand(dialog, LowWord(wParam));
    default:
      return false;
  }
}
