#include "dialogs/date_condition.h"

#include "core/options.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/option_controls.h"

using namespace platform;

namespace {

bool FilterOn(SearchOptions& options, const DateCondition& condition) {
  const OptionField* filter = OptionShownBy(condition.dialog, condition.filter);
  return filter && OptionValue(options, *filter) == 1;
}

void EnableDateChoice(WindowHandle dialog, const DateCondition& condition, bool enable) {
  EnableControl(dialog, condition.direction, enable);
  EnableControl(dialog, condition.date, enable);
}

}  // namespace

void ShowDateCondition(SearchOptions& options, WindowHandle dialog, const DateCondition& condition) {
  EnableDateChoice(dialog, condition, FilterOn(options, condition));
}

void DateConditionSwitched(SearchOptions& options, WindowHandle dialog, const DateCondition& condition,
                           DirectionOnClear onClear) {
  StoreDateFilter(options, dialog, condition);
  const bool on = FilterOn(options, condition);
  EnableDateChoice(dialog, condition, on);
  if (on || onClear == DirectionOnClear::Stored)
    StoreOptionControl(options, dialog, condition.dialog, condition.direction);
}

void StoreDateFilter(SearchOptions& options, WindowHandle dialog, const DateCondition& condition) {
  StoreOptionControl(options, dialog, condition.dialog, condition.filter);
}

void StoreDateChoice(SearchOptions& options, WindowHandle dialog, const DateCondition& condition) {
  if (!FilterOn(options, condition)) return;
  StoreOptionControl(options, dialog, condition.dialog, condition.direction);
  StoreOptionControl(options, dialog, condition.dialog, condition.date);
}
