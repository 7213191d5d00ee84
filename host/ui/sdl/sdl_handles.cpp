#include "host/ui/sdl/sdl_handles.h"

#include <cstdlib>
#include <string_view>

namespace host::ui::sdl {

MediaLibraries::MediaLibraries() {
  ttf_ = TTF_Init() == 0;
  if (!ttf_) error_ = std::string("the font library did not start: ") + TTF_GetError();
  image_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  if (!image_ && error_.empty()) error_ = std::string("the image library did not start: ") + IMG_GetError();
}

MediaLibraries::~MediaLibraries() {
  if (image_) IMG_Quit();
  if (ttf_) TTF_Quit();
}

namespace {

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// The drivers SDL falls back to without a display; they count only when asked for.
bool Invisible(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

}  // namespace

VideoSubsystem::VideoSubsystem() {
  const bool chosen = Set("SDL_VIDEODRIVER");
  if (!chosen && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    error_ = "DISPLAY is not set";
    return;
  }
  // Only the drivers of the display there is, so that none falls back to an invisible one.
  if (!chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, Set("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
  // The session bus SDL opens is closed with it, leaving nothing behind at exit.
  SDL_SetHint("SDL_SHUTDOWN_DBUS_ON_QUIT", "1");
  ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!ok_) {
    error_ = SDL_GetError();
    return;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!chosen && driver && Invisible(driver)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ok_ = false;
    error_ = "no display could be opened";
  }
}

VideoSubsystem::~VideoSubsystem() {
  if (ok_) SDL_Quit();
}

}  // namespace host::ui::sdl
