#pragma once
// The device screen as the user sees it: the title bar with the active
// dialog's caption and its Done/OK button, the dialog and its controls, the
// soft-key bar, and whatever popup or message box the view has open. The
// same drawing serves the window and screenshots.

#include <string>

#include "host/ui/sdl/painter.h"
#include "host/ui/sdl/view_state.h"
#include "host/ui/window_system.h"

namespace host::ui::sdl {

// Paints the whole screen with `painter` (its surface is the screen at the
// fonts' zoom).
void PaintScreen(Painter& painter, WindowSystem& system, const ViewState& view);

// A new surface of the screen's size at the fonts' zoom, painted; null, with
// `error` set, when the surface cannot be made.
SurfacePtr RenderScreen(WindowSystem& system, const ViewState& view, const FontSet& fonts, std::string& error);

}  // namespace host::ui::sdl
