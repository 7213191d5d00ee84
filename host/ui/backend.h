#pragma once
// What a backend of the window system provides: the user's input, message
// boxes, the report of events, and showing the screen. The window system
// itself (windows, dialogs, controls, menus) is the same under every backend:
// host/ui/headless/ (scripted, no screen, no clock) and an interactive one.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace host::ui {

class WindowSystem;

struct MessageBoxRequest {
  std::u16string text;
  std::u16string caption;
  uint32_t type = 0;      // the platform's message-box type word
  int ownerTemplate = 0;  // the owning dialog's template, 0 when unknown
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Waits for the user's next action and performs it on `system` (through
  // host/ui/user_input.h). False when no more input will come; the window
  // system then closes the program.
  virtual bool RunNextInput(WindowSystem& system) = 0;

  // Shows a message box and waits for it; answers the button pressed.
  virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;

  // Something happened outside the dialogs' own state (a dialog opened or
  // closed, a message box, the input panel, a program started...). The event
  // is an object with "type": "event" and "event" set.
  virtual void Report(const nlohmann::ordered_json& event) = 0;

  // The screen's content may have changed.
  virtual void Invalidate() {}

  // Writes a PNG of the device screen to `file`; an error text when it
  // cannot. A backend without a screen of its own uses the writer it was
  // given, if any.
  using ScreenshotWriter = std::function<std::optional<std::string>(WindowSystem&, const std::string&)>;
  virtual std::optional<std::string> WriteScreenshot(WindowSystem& system, const std::string& file) {
    if (!screenshotWriter_) return "screenshots are not available in this session";
    return screenshotWriter_(system, file);
  }
  void SetScreenshotWriter(ScreenshotWriter writer) { screenshotWriter_ = std::move(writer); }

 private:
  ScreenshotWriter screenshotWriter_;
};

}  // namespace host::ui
