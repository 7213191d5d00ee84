// The entries of the window module (see host/ui/window_module.h).

#include <memory>

#include "host/ui/sdl/screenshot.h"
#include "host/ui/sdl/sdl_backend.h"
#include "host/ui/sdl/still_backend.h"
#include "host/ui/window_module.h"

namespace host::ui::sdl {

namespace {

std::unique_ptr<Backend> OpenWindow(ScreenSize screen, int zoom, const std::string& title, int scriptFd, std::FILE* out,
                                    std::string& error) {
  auto backend = SdlBackend::Open(screen, zoom, title, error);
  // A negative descriptor means there is no script, and the window is left to the user.
  if (backend && scriptFd >= 0) backend->DriveByScript(scriptFd, out);
  return backend;
}

// The fonts are opened at the first picture.
Backend::ScreenshotWriter ScreenshotWriter(int zoom) {
  // Copies of the returned closure share this one slot, and so one camera. A failed open leaves it
  // empty, and the next picture tries again.
  auto camera = std::make_shared<std::unique_ptr<ScreenCamera>>();
  return [camera, zoom](WindowSystem& system, const std::string& file) -> std::optional<std::string> {
    if (!*camera) {
      std::string error;
      *camera = ScreenCamera::Open(zoom, error);
      if (!*camera) return error;
    }
    return (*camera)->Take(system, file);
  };
}

std::unique_ptr<Backend> OpenStill(int zoom, const std::string& file, std::string& error) {
  auto camera = ScreenCamera::Open(zoom, error);
  if (!camera) return nullptr;
  return std::make_unique<StillBackend>(std::move(camera), file);
}

std::optional<std::string> StillError(const Backend& still) {
  // The cast is unchecked: `still` must be a backend made by OpenStill.
  const auto& backend = static_cast<const StillBackend&>(still);
  if (backend.Taken()) return std::nullopt;
  // With no error stored, not being taken means that no picture was recorded before the input
  // ended.
  return backend.Error().value_or("the program ended before its screen was up");
}

constexpr WindowModuleEntries kEntries{OpenWindow, ScreenshotWriter, OpenStill, StillError};

}  // namespace

}  // namespace host::ui::sdl

// C linkage and default visibility keep the symbol findable by its plain name. The table has
// static storage, so the pointer holds while the module stays loaded.
extern "C" __attribute__((visibility("default"))) const host::ui::WindowModuleEntries* VorelFindWindowModule() {
  return &host::ui::sdl::kEntries;
}
