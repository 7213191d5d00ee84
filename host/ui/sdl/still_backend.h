#pragma once
// A backend that takes one picture of the screen once the program is up and
// then ends the input: `finder --screenshot FILE`. It needs no display.

#include <memory>
#include <optional>
#include <string>

#include "host/ui/backend.h"
#include "host/ui/sdl/screenshot.h"

namespace host::ui::sdl {

class StillBackend : public Backend {
 public:
  StillBackend(std::unique_ptr<ScreenCamera> camera, std::string file)
      : camera_(std::move(camera)), file_(std::move(file)) {}

  // The first call takes the picture; no input ever comes.
  bool RunNextInput(WindowSystem& system) override;
  int ShowMessageBox(const MessageBoxRequest& request) override;
  void Report(const nlohmann::ordered_json& /*event*/) override {}

  // Whether the picture was written, and why not.
  bool Taken() const { return taken_ && !error_; }
  const std::optional<std::string>& Error() const { return error_; }

 private:
  std::unique_ptr<ScreenCamera> camera_;
  std::string file_;
  bool taken_ = false;
  std::optional<std::string> error_;
};

}  // namespace host::ui::sdl
