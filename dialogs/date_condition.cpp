/*
 * Keeps a date condition's three controls in step with their fields in searchOptions. Decisions
 * rest on the stored flag, not on the box, so the box has to be stored before the flag is asked.
 */
#include "dialogs/date_condition.h"

#include "core/options.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/option_controls.h"

using namespace platform;

namespace {

// Only 1 counts as on; any other number, or a control without a row, counts as off.
bool FilterOn(const DateCondition& condition) {
  const OptionField* filter = OptionShownBy(condition.dialog, condition.filter);
  return filter && OptionValue(searchOptions, *filter) == 1;
}

void EnableDateChoice(WindowHandle dialog, const DateCondition& condition, bool enable) {
  EnableControl(dialog, condition.direction, enable);
  EnableControl(dialog, condition.date, enable);
}

}  // namespace

void ShowDateCondition(WindowHandle dialog, const DateCondition& condition) {
  EnableDateChoice(dialog, condition, FilterOn(condition));
}

void DateConditionSwitched(WindowHandle dialog, const DateCondition& condition, DirectionOnClear onClear) {
  StoreDateFilter(dialog, condition);
  const bool on = FilterOn(condition);
  EnableDateChoice(dialog, condition, on);
  // With Left, a tap that clears the box skips this store; with Stored, both taps reach it.
  if (on || onClear == DirectionOnClear::Stored) StoreOptionControl(dialog, condition.dialog, condition.direction);
}

void StoreDateFilter(WindowHandle dialog, const DateCondition& condition) {
  StoreOptionControl(dialog, condition.dialog, condition.filter);
}

void StoreDateChoice(WindowHandle dialog, const DateCondition& condition) {
  // Call StoreDateFilter first, or this goes by the flag from before the last change.
  if (!FilterOn(condition)) return;
  StoreOptionControl(dialog, condition.dialog, condition.direction);
  StoreOptionControl(dialog, condition.dialog, condition.date);
}
