#pragma once
// The window backend and the screen renderer live in a module of their own
// (finder-window.so: beside the program in a build folder, in a vorel-find
// folder of the library folder once installed), loaded the first time a
// window or a screenshot is asked for. A search or a headless session that takes no
// picture so maps none of the display, sound, font and image libraries.
//
// The module is linked against the program that loads it: it uses the
// program's window system, device and stores, and adds only the code that
// draws.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "host/ui/backend.h"
#include "host/ui/window_system.h"

namespace host::ui {

// What the module offers; its one exported function hands out this table.
struct WindowModuleEntries {
  // The interactive backend: a window for `screen` at `zoom`; with a
  // `scriptFd` of 0 or more the window is driven by that script and JSON lines
  // go to `out`. Nothing, with `error` set, when there is no display.
  std::unique_ptr<Backend> (*openWindow)(ScreenSize screen, int zoom, const std::string& title, int scriptFd,
                                         std::FILE* out, std::string& error);
  // Takes the screenshots of a headless session at `zoom`.
  Backend::ScreenshotWriter (*screenshotWriter)(int zoom);
  // A backend that takes one picture to `file` once the program is up.
  std::unique_ptr<Backend> (*openStill)(int zoom, const std::string& file, std::string& error);
  // After the session of a still backend: nothing when the picture was
  // written, else why not.
  std::optional<std::string> (*stillError)(const Backend& still);
};

// The module's entries, loading it on the first call; nothing, with `error`
// set, when it cannot be loaded. It stays loaded until the process ends.
const WindowModuleEntries* LoadWindowModule(std::string& error);

}  // namespace host::ui

// The name of the function the module exports.
#define VF_WINDOW_MODULE_ENTRY "VorelFindWindowModule"
