#pragma once
// The interactive backend: a window showing the device screen at a zoom,
// with mouse taps and the keyboard as the user's input (screen_input.h). The
// screen is painted whenever the window system says it changed, so a dialog
// that repaints before a long piece of work (the "Finding..." row) shows it.
// Message boxes are shown in the window and wait for OK. A request of
// another copy of the program to come forward raises the window.
//
// With a script (scripted_window.h) the same window is driven by the script's
// lines, performed as taps and keys; events and dumps are then printed as JSON
// lines, as the headless backend prints them.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "host/ui/backend.h"
#include "host/ui/sdl/fonts.h"
#include "host/ui/sdl/screen_input.h"
#include "host/ui/sdl/sdl_handles.h"
#include "host/ui/sdl/view_state.h"

namespace host::ui::sdl {

class ScriptedWindow;

class SdlBackend : public Backend {
 public:
  // Opens the window for a screen of `screen` at `zoom`; nothing, with
  // `error` set, when there is no display or the fonts are missing.
  static std::unique_ptr<SdlBackend> Open(ScreenSize screen, int zoom, const std::string& title, std::string& error);
  ~SdlBackend() override;

  // Lets `script` drive the window; its lines and events are read from
  // `scriptFd`, and JSON lines go to `out`.
  void DriveByScript(int scriptFd, std::FILE* out);

  bool RunNextInput(WindowSystem& system) override;
  int ShowMessageBox(const MessageBoxRequest& request) override;
  void Report(const nlohmann::ordered_json& event) override;
  void Invalidate() override;
  std::optional<std::string> WriteScreenshot(WindowSystem& system, const std::string& file) override;

  // For the script driver: where device pixel (x, y) is in the window.
  SDL_Point WindowPoint(int x, int y) const;
  uint32_t WindowId() const;
  ViewState& View() { return view_; }
  const FontSet& Fonts() const { return *fonts_; }

  SdlBackend(std::unique_ptr<MediaLibraries> libraries, std::unique_ptr<VideoSubsystem> video, FontSet fonts,
             ScreenSize screen, std::string title);

 private:
  // Performs one event; false when it was the window's close.
  bool Perform(WindowSystem& system, const SDL_Event& event);
  void Paint(WindowSystem& system);
  ScreenInput InputFor(WindowSystem& system);

  std::unique_ptr<MediaLibraries> libraries_;
  std::unique_ptr<VideoSubsystem> video_;
  std::optional<FontSet> fonts_;  // closed before the libraries stop
  WindowPtr window_;
  RendererPtr renderer_;
  ScreenSize shown_;  // the screen size the window has now
  ScreenShapes shapes_;
  std::string title_;
  ViewState view_;
  platform::WindowHandle lastDialog_;  // the active dialog when last painted
  WindowSystem* system_ = nullptr;     // the system being served, once input was asked for
  std::unique_ptr<ScriptedWindow> script_;
  std::FILE* out_ = nullptr;  // JSON lines, in a scripted session
  bool closed_ = false;       // the window was closed
};

}  // namespace host::ui::sdl
