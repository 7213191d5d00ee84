#pragma once
// What the user does, as every backend performs it: controls are addressed
// by identifier in the active (topmost) dialog. Each action answers an error
// text when the user could not do it (no such control, a control of another
// kind, a disabled control or soft key), and nothing when it was done.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/ui/window_system.h"

namespace host::ui {

using InputError = std::optional<std::string>;

// Replaces the whole text of an edit box (one change notification).
InputError TypeText(WindowSystem& system, int id, std::u16string_view text);
// Types `text` at the end of an edit box, one character (and notification) at a time.
InputError AppendText(WindowSystem& system, int id, std::u16string_view text);
// Taps a control: a check box toggles, a button sends its command, a list
// view sends its click notification.
InputError Click(WindowSystem& system, int id);
// Taps a check box when its state is not `checked`.
InputError SetCheck(WindowSystem& system, int id, bool checked);
// Picks entry `position` of a combo box or list box.
InputError SelectEntry(WindowSystem& system, int id, int position);
// Picks the first entry of a combo box or list box whose text is `text`.
InputError SelectEntryNamed(WindowSystem& system, int id, std::u16string_view text);
// Marks row `row` of a list view and taps it.
InputError TapRow(WindowSystem& system, int id, int row);
// Sets the selection mark of a list view, without a notification.
InputError MarkRow(WindowSystem& system, int id, int row);
// A key press on a list view (notification, then Up and Down move the mark)
// or a combo box (Up and Down pick the entry before or after).
InputError PressKey(WindowSystem& system, int id, uint16_t virtualKey);
// Picks a day in a date picker.
InputError SetDate(WindowSystem& system, int id, int year, int month, int day);
// A soft key, a menu entry or the title bar's button (1): the command goes to
// the active dialog unless its soft key or menu entry is disabled.
InputError SendCommand(WindowSystem& system, int command);
// Sends the close message to the active dialog.
InputError CloseDialog(WindowSystem& system);

}  // namespace host::ui
