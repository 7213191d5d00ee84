#pragma once
// The control work the options dialogs share: check boxes to and from option
// flags, the "Before"/"After" list of a date condition, the date picker's
// first day, the "Prompt" refusal and the close through Done.

#include <cstdint>

#include "platform/time.h"
#include "platform/ui/window.h"

// 1 when the check box is ticked, 0 otherwise.
int32_t CheckState(platform::WindowHandle dialog, uint16_t id);

// Ticks the check box when `flag` is nonzero, clears it otherwise.
void SetCheckFromFlag(platform::WindowHandle dialog, uint16_t id, int32_t flag);

void EnableControl(platform::WindowHandle dialog, uint16_t id, bool enable);

// Inserts "Before" at position 0 and "After" at position 1 and selects
// `direction` (nothing is selected when it is neither).
void FillDirectionList(platform::WindowHandle dialog, uint16_t id, int32_t direction);

// The list's selected position (-1 when none).
int32_t SelectedPosition(platform::WindowHandle dialog, uint16_t id);

// True when `date` names a day of the calendar (years 1601 to 9999); an
// all-zero record, as before any day was chosen, does not.
bool HoldsCalendarDay(const SystemTime& date);

// Opens the picker on the stored day when it holds one, keeping its time of
// day when that is a valid one; otherwise the picker keeps its own first
// value, today.
void ShowStoredDate(platform::WindowHandle dialog, uint16_t id, const SystemTime& stored);

// The picker's current date and time.
SystemTime PickerDate(platform::WindowHandle dialog, uint16_t id);

// "Invalid choice, please choose again." in a message box captioned "Prompt"
// with one OK button and `icon`, owned by the dialog.
void ShowInvalidChoice(platform::WindowHandle dialog, uint32_t icon);

// The title bar's Done (1) and the soft key "Done" (40020).
bool IsDoneCommand(uint16_t command);

// Lowers the input panel and ends the dialog with `command` as its result.
void CloseWithCommand(platform::WindowHandle dialog, uint16_t command);
