#pragma once
// The date condition of the email, SMS and appointment options: a check box
// that turns it on, and the "Before"/"After" list and the date picker, which
// are enabled only while the box is ticked. Their fields are the record's
// (core/options_table.h).

#include <cstdint>

#include "core/options_table.h"
#include "platform/ui/window.h"

struct DateCondition {
  OptionsDialog dialog;
  uint16_t filter;     // the check box
  uint16_t direction;  // the "Before"/"After" list
  uint16_t date;       // the date picker
};

// Whether a tap that clears the box stores the list's selection too (a tap
// that ticks it always does).
enum class DirectionOnClear { Left, Stored };

// Enables the list and the picker as the stored flag says; after the
// dialog's controls are loaded.
void ShowDateCondition(platform::WindowHandle dialog, const DateCondition& condition);

// The box was tapped: stores it, enables or greys out the list and the
// picker, and stores the list's selection when the box is ticked (or
// whenever, with DirectionOnClear::Stored).
void DateConditionSwitched(platform::WindowHandle dialog, const DateCondition& condition, DirectionOnClear onClear);

// Done, before any refusal: stores the box.
void StoreDateFilter(platform::WindowHandle dialog, const DateCondition& condition);

// Done, once accepted: with the box ticked, stores the list's selection and
// the picker's date; with it clear, leaves both as they were.
void StoreDateChoice(platform::WindowHandle dialog, const DateCondition& condition);
