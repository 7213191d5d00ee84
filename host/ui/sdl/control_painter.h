#pragma once
// Draws one control of the active dialog, plainly: statics, buttons and
// check boxes, edit boxes (selection, caret and horizontal scroll), combo
// boxes and list boxes, list views (headers, rows, full-row selection, a
// scroll bar) and date pickers. Disabled controls draw grey.

#include "host/ui/dialog.h"
#include "host/ui/sdl/painter.h"
#include "host/ui/sdl/view_state.h"

namespace host::ui::sdl {

void PaintControl(Painter& painter, const Dialog& dialog, Window& control, const ViewState& view, bool focused);

// The text a date picker shows for its day ("3/5/2008").
std::string DateText(int year, int month, int day);

// How far a single-line edit box's text is moved left so that its caret shows.
int EditShift(const FontSet& fonts, std::u16string_view text, std::size_t caret, int innerWidth);

}  // namespace host::ui::sdl
