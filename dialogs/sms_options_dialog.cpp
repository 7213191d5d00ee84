/*
 * Works directly on the global searchOptions: opening copies the stored fields into the controls,
 * and commands copy the controls back, so there is no working copy to discard. The date condition
 * and its direction are written as soon as their controls send a command. The other fields wait
 * for Done, which can refuse and leave the dialog open.
 */
#include "dialogs/sms_options_dialog.h"

#include "core/options.h"
#include "resources/resource_ids.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/screen_layout.h"

using namespace platform;

namespace {

void EnableDateChoice(WindowHandle dialog, bool enable) {
  EnableControl(dialog, kSmsDateDirection, enable);
  EnableControl(dialog, kSmsDate, enable);
}

void CreateSmsOptions(WindowHandle dialog) {
  InitDialogFrame(dialog);
  CreateMenuBar(dialog, MenuBarKind::Done);
  SetCheckFromFlag(dialog, kSmsSender, searchOptions.smsSender);
  SetCheckFromFlag(dialog, kSmsContent, searchOptions.smsContent);
  SetCheckFromFlag(dialog, kSmsDateFilter, searchOptions.smsDateFilter);
  FillDirectionList(dialog, kSmsDateDirection, searchOptions.smsDateDirection);
  // Only a stored value of exactly 1 enables the direction and the day; any other value leaves
  // both disabled.
  EnableDateChoice(dialog, searchOptions.smsDateFilter == 1);
  // Opening on today's date whatever was stored would make the next Done
  // replace the chosen day.
  ShowStoredDate(dialog, kSmsDate, searchOptions.smsDate);
}

// Ticked or cleared, the list's selection is taken.
void DateConditionSwitched(WindowHandle dialog) {
  searchOptions.smsDateFilter = CheckState(dialog, kSmsDateFilter);
  EnableDateChoice(dialog, searchOptions.smsDateFilter == 1);
  searchOptions.smsDateDirection = SelectedPosition(dialog, kSmsDateDirection);
}

// True when the dialog closed. A refusal leaves the two zeros stored.
bool AcceptSmsOptions(WindowHandle dialog, uint16_t command) {
  searchOptions.smsSender = CheckState(dialog, kSmsSender);
  searchOptions.smsContent = CheckState(dialog, kSmsContent);
  searchOptions.smsDateFilter = CheckState(dialog, kSmsDateFilter);
  // Sender 0 with content 1 passes; 0 with 0 returns here, before the day is read, so the stored
  // day survives a refusal.
  if (searchOptions.smsSender == 0 && searchOptions.smsContent == 0) {
    ShowInvalidChoice(dialog, kMbIconExclamation);
    return false;
  }
  // With the condition off the stored day is left alone, and the next opening shows it again.
  if (searchOptions.smsDateFilter == 1) {
    searchOptions.smsDateDirection = SelectedPosition(dialog, kSmsDateDirection);
    searchOptions.smsDate = PickerDate(dialog, kSmsDate);
  }
  CloseWithCommand(dialog, command);
  return true;
}

bool HandleSmsCommand(WindowHandle dialog, uint16_t command) {
  switch (command) {
    case kSmsDateFilter:
      DateConditionSwitched(dialog);
      return true;
    case kSmsDateDirection:
      // Whatever the notification.
      searchOptions.smsDateDirection = SelectedPosition(dialog, kSmsDateDirection);
      return true;
    default:
      // Other commands stop at the first test and store nothing. A refused Done answers false,
      // just as an unhandled command does.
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
      return HandleSmsCommand(dialog, LowWord(wParam));
    default:
      return false;
  }
}
