/*
 * Wraps the window messages behind the options dialogs' controls, so that callers deal in flags,
 * positions and dates. Each function finds its control by dialog and id and keeps no state between
 * calls.
 */
#include "dialogs/dialog_controls.h"

#include "platform/ui/controls.h"
#include "platform/ui/shell.h"
#include "resources/resource_ids.h"

using namespace platform;

// A box in the indeterminate state counts as 0 too.
int32_t CheckState(WindowHandle dialog, uint16_t id) {
  return SendDlgItemMessage(dialog, id, kBmGetCheck, 0, 0) == kBstChecked ? 1 : 0;
}

void SetCheckFromFlag(WindowHandle dialog, uint16_t id, int32_t flag) {
  SendDlgItemMessage(dialog, id, kBmSetCheck, flag != 0 ? kBstChecked : kBstUnchecked, 0);
}

void EnableControl(WindowHandle dialog, uint16_t id, bool enable) { EnableWindow(GetDlgItem(dialog, id), enable); }

void FillDirectionList(WindowHandle dialog, uint16_t id, int32_t direction) {
  // By position, so that the order stays Before, After.
  SendDlgItemMessage(dialog, id, kCbInsertString, 0, PointerParam(u"Before"));
  SendDlgItemMessage(dialog, id, kCbInsertString, 1, PointerParam(u"After"));
  // Widening through intptr_t keeps the sign, so -1 arrives as -1 at pointer width and clears the
  // selection.
  SendDlgItemMessage(dialog, id, kCbSetCurSel, static_cast<WParam>(static_cast<intptr_t>(direction)), 0);
}

int32_t SelectedPosition(WindowHandle dialog, uint16_t id) {
  return static_cast<int32_t>(SendDlgItemMessage(dialog, id, kCbGetCurSel, 0, 0));
}

bool HoldsCalendarDay(const SystemTime& date) {
  static constexpr uint16_t kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked here before it indexes the table below.
  if (date.year < 1601 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1) return false;
  // 2000 divides by 400 and is a leap year, so 29 February passes; 1900 divides by 100 but not by
  // 400, so its February ends at 28.
  const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
  const uint16_t last = kDaysInMonth[date.month - 1] + (date.month == 2 && leap ? 1 : 0);
  return date.day <= last;
}

namespace {

bool HoldsTimeOfDay(const SystemTime& time) {
  return time.hour <= 23 && time.minute <= 59 && time.second <= 59 && time.milliseconds <= 999;
}

}  // namespace

void ShowStoredDate(WindowHandle dialog, uint16_t id, const SystemTime& stored) {
  if (!HoldsCalendarDay(stored)) return;
  // Works on a copy, so clearing a bad time of day does not touch the options record.
  SystemTime shown = stored;
  // The day is what the searches compare; an unreadable time of day must not
  // cost the stored day.
  if (!HoldsTimeOfDay(shown)) shown.hour = shown.minute = shown.second = shown.milliseconds = 0;
  // The address of a local is enough, since the message is handled before the call returns.
  SendDlgItemMessage(dialog, id, kDtmSetSystemTime, static_cast<WParam>(kGdtValid), PointerParam(&shown));
}

SystemTime PickerDate(WindowHandle dialog, uint16_t id) {
  SystemTime time;
  SendDlgItemMessage(dialog, id, kDtmGetSystemTime, 0, PointerParam(&time));
  return time;
}

void ShowInvalidChoice(WindowHandle dialog, uint32_t icon) {
  MessageBox(dialog, u"Invalid choice, please choose again.", u"Prompt", kMbOk | icon);
}

bool IsDoneCommand(uint16_t command) { return command == kIdOk || command == kCommandDone; }

void CloseWithCommand(WindowHandle dialog, uint16_t command) {
  // The panel is lowered while the dialog is still open, because the call needs its window.
  SHSipPreference(dialog, kSipDown);
  EndDialog(dialog, command);
}
