/*
 * Saves the rendered screen as a PNG, returning an error text or nothing on success. ScreenCamera
 * owns the libraries and fonts this needs, and must come from Open, because Take uses the fonts
 * without checking them.
 */
#include "host/ui/sdl/screenshot.h"

#include "host/ui/sdl/screen_renderer.h"

namespace host::ui::sdl {

std::optional<std::string> WriteScreenshot(WindowSystem& system, const ViewState& view, const FontSet& fonts,
                                           const std::string& file) {
  std::string error;
  const SurfacePtr picture = RenderScreen(system, view, fonts, error);
  if (!picture) return error;
  if (IMG_SavePNG(picture.get(), file.c_str()) != 0)
    return "cannot write the screenshot " + file + ": " + IMG_GetError();
  return std::nullopt;
}

std::unique_ptr<ScreenCamera> ScreenCamera::Open(int zoom, std::string& error) {
  auto camera = std::make_unique<ScreenCamera>();
  // The libraries are started before the fonts are opened; on either failure the half-built camera
  // is destroyed on return.
  camera->libraries_ = std::make_unique<MediaLibraries>();
  if (!camera->libraries_->Ok()) {
    error = camera->libraries_->Error();
    return nullptr;
  }
  camera->fonts_ = FontSet::Open(zoom, error);
  if (!camera->fonts_) return nullptr;
  return camera;
}

std::optional<std::string> ScreenCamera::Take(WindowSystem& system, const std::string& file) const {
  return WriteScreenshot(system, ViewState{}, *fonts_, file);
}

}  // namespace host::ui::sdl
