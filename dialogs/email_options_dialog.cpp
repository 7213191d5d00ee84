/*
 * Carries the email search options between the global searchOptions record and the dialog's
 * controls. Opening fills the controls from the record; after that, command messages write back at
 * two different moments. The date switch and direction go into the record as soon as they change,
 * while the part boxes and the day wait for Done. The date controls are enabled only while the
 * date condition is ticked.
 */
#include "dialogs/email_options_dialog.h"

#include "core/options.h"
#include "resources/resource_ids.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/screen_layout.h"

using namespace platform;

namespace {

struct PartBox {
  uint16_t id;
  int32_t SearchOptions::*field;
};
// The parts of a message, in the order they are stored.
constexpr PartBox kPartBoxes[] = {
    {kMailSender, &SearchOptions::mailSender},
    {kMailRecipients, &SearchOptions::mailRecipients},
    {kMailSubject, &SearchOptions::mailSubject},
    {kMailContent, &SearchOptions::mailContent},
};

void EnableDateChoice(WindowHandle dialog, bool enable) {
  EnableControl(dialog, kMailDateDirection, enable);
  EnableControl(dialog, kMailDate, enable);
}

void CreateEmailOptions(WindowHandle dialog) {
  InitDialogFrame(dialog);
  CreateMenuBar(dialog, MenuBarKind::Done);
  InitCommonControls();
  for (const auto& box : kPartBoxes) SetCheckFromFlag(dialog, box.id, searchOptions.*box.field);
  SetCheckFromFlag(dialog, kMailDateFilter, searchOptions.mailDateFilter);
  // The list must be filled before anything reads its position, because the handlers below store
  // whatever is selected at that moment.
  FillDirectionList(dialog, kMailDateDirection, searchOptions.mailDateDirection);
  EnableDateChoice(dialog, searchOptions.mailDateFilter == 1);
  // Opening on today's date whatever was stored would make the next Done
  // replace the chosen day.
  ShowStoredDate(dialog, kMailDate, searchOptions.mailDate);
}

void DateConditionSwitched(WindowHandle dialog) {
  // Stored at once, not at Done. Unticking only disables the two date controls; the direction and
  // day in the record keep their values.
  searchOptions.mailDateFilter = CheckState(dialog, kMailDateFilter);
  if (searchOptions.mailDateFilter == 1) {
    EnableDateChoice(dialog, true);
    // The position is the stored value: 0 for Before, 1 for After, -1 when nothing is selected.
    searchOptions.mailDateDirection = SelectedPosition(dialog, kMailDateDirection);
  } else {
    EnableDateChoice(dialog, false);
  }
}

// True when the dialog closed. A refusal leaves the four zeros stored.
bool AcceptEmailOptions(WindowHandle dialog, uint16_t command) {
  bool anyPart = false;
  for (const auto& box : kPartBoxes) {
    searchOptions.*box.field = CheckState(dialog, box.id);
    anyPart = anyPart || searchOptions.*box.field != 0;
  }
  // Stored ahead of the refusal below, so the record matches the box even when the dialog stays
  // open.
  searchOptions.mailDateFilter = CheckState(dialog, kMailDateFilter);
  if (!anyPart) {
    ShowInvalidChoice(dialog, kMbIconInformation);
    return false;
  }
  // With the condition off, the day and direction already in the record are left alone, so the
  // next opening shows that day again.
  if (searchOptions.mailDateFilter == 1) {
    searchOptions.mailDateDirection = SelectedPosition(dialog, kMailDateDirection);
    searchOptions.mailDate = PickerDate(dialog, kMailDate);
  }
  CloseWithCommand(dialog, command);
  return true;
}

// Receives only the control's number, since the procedure drops the notification code. A direction
// list event of whatever kind therefore stores the position again, which is harmless to repeat.
bool HandleEmailCommand(WindowHandle dialog, uint16_t command) {
  switch (command) {
    case kMailDateFilter:
      DateConditionSwitched(dialog);
      return true;
    case kMailDateDirection:
      // Whatever the notification; reported as not handled.
      searchOptions.mailDateDirection = SelectedPosition(dialog, kMailDateDirection);
      return false;
    default:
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
      // Returning false leaves the size message to the default handling as well.
      return false;
    case kWmCommand:
      return HandleEmailCommand(dialog, LowWord(wParam));
    default:
      return false;
  }
}
