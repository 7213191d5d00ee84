#pragma once
// PNG pictures of the device screen, made with plain surfaces: no display is
// needed, so scripted sessions and machines without one take them too.

#include <memory>
#include <optional>
#include <string>

#include "host/ui/sdl/fonts.h"
#include "host/ui/sdl/view_state.h"
#include "host/ui/window_system.h"

namespace host::ui::sdl {

// Renders the screen with `view` at the fonts' zoom and writes it to `file`;
// an error text when it cannot.
std::optional<std::string> WriteScreenshot(WindowSystem& system, const ViewState& view, const FontSet& fonts,
                                           const std::string& file);

// What a backend without a screen of its own takes screenshots with: the
// libraries and fonts, kept open for the session.
class ScreenCamera {
 public:
  // Nothing, with `error` set, when the libraries or fonts are missing.
  static std::unique_ptr<ScreenCamera> Open(int zoom, std::string& error);

  std::optional<std::string> Take(WindowSystem& system, const std::string& file) const;

 private:
  std::unique_ptr<MediaLibraries> libraries_;
  std::optional<FontSet> fonts_;  // closed before the libraries stop
};

}  // namespace host::ui::sdl
