#pragma once
// The host's window system: every window by handle, the message dispatch,
// the modal dialogs and their loop, the screen and its rotation, the input
// panel, the foreground window, modules, menus and pictures, and the events
// it reports through its backend.
//
// One window system is current at a time (main, or a test's guard); the
// platform calls of platform/ui reach it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/ui/backend.h"
#include "host/ui/desktop_link.h"
#include "host/ui/menu.h"
#include "host/ui/resource_modules.h"
#include "host/ui/window.h"
#include "platform/time.h"

namespace host::ui {

class Dialog;

struct ScreenSize {
  int width = 240;
  int height = 320;
  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// "portrait", "landscape" or "square".
std::string_view LayoutName(ScreenSize screen);

class WindowSystem {
 public:
  // The shell's bars at the top and bottom of the screen, in pixels.
  static constexpr int kTitleBarHeight = 26;
  static constexpr int kMenuBarHeight = 26;

  WindowSystem(Backend& backend, ScreenSize screen);
  ~WindowSystem();
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  // ---- Windows
  // Registers a new window and gives it its handle.
  template <typename T, typename... Args>
  T& Create(Args&&... args) {
    auto window = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& created = *window;
    Adopt(std::move(window));
    return created;
  }
  Window* Find(platform::WindowHandle handle) const;
  template <typename T>
  T* FindAs(platform::WindowHandle handle) const {
    return dynamic_cast<T*>(Find(handle));
  }
  // Destroys the window, its children and the windows it owns.
  void Destroy(platform::WindowHandle handle);
  // Top-level windows, frontmost first.
  std::vector<Window*> TopLevelWindows() const;

  // ---- Messages
  // Calls the window's handling; 0 for no window. Nesting is bounded: a
  // message sent from inside too many others is dropped (answered 0).
  platform::LResult Send(platform::WindowHandle window, uint32_t message, platform::WParam wParam,
                         platform::LParam lParam);

  // ---- Modal dialogs
  // Sends WM_INITDIALOG and runs the dialog until it ends or the program
  // quits; the dialog is destroyed on the way out. Answers its result.
  intptr_t RunModal(Dialog& dialog, platform::LParam initParam);
  // The topmost running dialog, the one the user's input goes to.
  Dialog* ActiveDialog() const;
  // Running dialogs, the first (the program's main dialog) first.
  std::vector<Dialog*> OpenDialogs() const;
  void PostQuit(int exitCode);
  bool Quitting() const { return quitCode_.has_value(); }

  // ---- Screen
  ScreenSize Screen() const { return screen_; }
  // A new screen size: full-screen windows take the new work area and every
  // open dialog gets its size change (WM_SIZE), the first dialog first.
  void Rotate(ScreenSize screen);
  // The screen below the title bar, above the menu bar when there is one.
  platform::Rect WorkArea(bool withMenuBar) const;

  // The device's local time now, for a date picker's first value; a test may
  // fix it.
  SystemTime LocalNow() const;
  void SetToday(std::optional<SystemTime> today) { today_ = today; }

  // ---- Input panel
  bool SipUp() const { return sipUp_; }
  void SetSip(bool up);

  // ---- Foreground
  // Brings a top-level window forward (with its owned dialogs when `owned`);
  // `remote` when another process asked for it. False for no such window.
  bool BringForward(platform::WindowHandle window, bool owned, bool remote);

  // ---- Resources
  ModuleTable& Modules() { return modules_; }
  MenuTable& Menus() { return menus_; }
  ImageTable& Images() { return images_; }

  // ---- Other processes on the device
  // Lets other processes of the device find this one's windows, or this one
  // find theirs.
  void AttachDesktop(DesktopLink link) { desktop_ = std::move(link); }
  DesktopLink& Desktop() { return desktop_; }
  // The local stand-in for a window of another process (one per window).
  platform::WindowHandle RemoteProxy(uint64_t remoteHandle);
  // Answers the requests other processes have sent (does not wait).
  void ServiceDesktop();

  // ---- Events and backend
  // Reports an event: `fields` gets "type": "event" and "event": `name`.
  void Report(std::string_view name, Json fields = Json::object());
  Backend& GetBackend() { return backend_; }
  // The template number a dialog was made from, for events (0 when unknown).
  int TemplateOf(platform::WindowHandle window) const;

 private:
  void Adopt(std::unique_ptr<Window> window);
  void DestroyTree(platform::WindowHandle handle);
  // Ends the program after the input has run out.
  void CloseAfterInput();
  std::string AnswerDesktopRequest(const std::string& request);

  Backend& backend_;
  ScreenSize screen_;
  std::map<uintptr_t, std::unique_ptr<Window>> windows_;
  uintptr_t nextHandle_ = 0x100;
  std::vector<platform::WindowHandle> zOrder_;  // top-level windows, backmost first
  std::vector<platform::WindowHandle> modal_;   // running dialogs, outermost first
  std::optional<int> quitCode_;
  int closeAttempts_ = 0;
  int sendDepth_ = 0;
  bool sipUp_ = true;
  std::optional<SystemTime> today_;
  ModuleTable modules_;
  MenuTable menus_;
  ImageTable images_;
  DesktopLink desktop_;
};

// The current window system (one at a time).
WindowSystem& CurrentWindowSystem();
bool HasCurrentWindowSystem();

// Makes a window system current for the life of the guard.
class ScopedWindowSystem {
 public:
  explicit ScopedWindowSystem(WindowSystem& system);
  ~ScopedWindowSystem();
  ScopedWindowSystem(const ScopedWindowSystem&) = delete;
  ScopedWindowSystem& operator=(const ScopedWindowSystem&) = delete;

 private:
  WindowSystem* previous_;
};

}  // namespace host::ui
