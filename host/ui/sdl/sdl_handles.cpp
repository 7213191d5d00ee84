#include "host/ui/sdl/sdl_handles.h"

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

VideoSubsystem::VideoSubsystem() {
  ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!ok_) error_ = SDL_GetError();
}

VideoSubsystem::~VideoSubsystem() {
  if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace host::ui::sdl
