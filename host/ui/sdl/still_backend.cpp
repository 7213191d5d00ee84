/*
 * Takes the picture at the first request for input and answers every request with false, so the
 * input ends there.
 */
#include "host/ui/sdl/still_backend.h"

#include "platform/ui/window.h"

namespace host::ui::sdl {

bool StillBackend::RunNextInput(WindowSystem& system) {
  if (!taken_) {
    taken_ = true;
    error_ = camera_->Take(system, file_);
  }
  return false;
}

int StillBackend::ShowMessageBox(const MessageBoxRequest& /*request*/) { return platform::kIdOk; }

}  // namespace host::ui::sdl
