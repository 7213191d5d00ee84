/*
 * Runs an SDL window that shows the rendered device screen and turns the window's events into
 * taps, keys and text. A pass of RunNextInput paints, takes one event or script line, and lets
 * Perform hand an event to a ScreenInput built over the shared view, after which it paints again.
 * A message box runs a nested loop over the same Perform inside the call that raised it. Window
 * pixels are device pixels times the zoom, so mouse places are divided by it. A quit or close
 * event sets closed_, which ends both loops.
 */
#include "host/ui/sdl/sdl_backend.h"

#include "base/text.h"
#include "host/ui/dialog.h"
#include "host/ui/sdl/program_screen.h"
#include "host/ui/sdl/screen_geometry.h"
#include "host/ui/sdl/screen_renderer.h"
#include "host/ui/sdl/screenshot.h"
#include "host/ui/sdl/scripted_window.h"
#include "host/ui/state_dump.h"
#include "host/ui/window_system.h"

namespace host::ui::sdl {

namespace {

// How long the window waits for input before it looks at other processes' requests.
constexpr int kWaitMilliseconds = 100;
// A wheel notch scrolls this many rows.
constexpr int kWheelRows = 3;

std::string WindowTitle(const std::string& title, ScreenSize screen) {
  return title + " - " + std::string(LayoutName(screen)) + " (F9 turns the screen; right button: screen menu)";
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(ScreenSize screen, int zoom, const std::string& title,
                                             std::string& error) {
  // The libraries start before the fonts that need them. On an early return the locals are
  // destroyed in reverse, so the fonts are closed before the font library stops.
  auto libraries = std::make_unique<MediaLibraries>();
  if (!libraries->Ok()) {
    error = libraries->Error();
    return nullptr;
  }
  auto fonts = FontSet::Open(zoom, error);
  if (!fonts) return nullptr;
  auto video = std::make_unique<VideoSubsystem>();
  if (!video->Ok()) {
    error = "no display: " + video->Error();
    return nullptr;
  }
  auto backend = std::make_unique<SdlBackend>(std::move(libraries), std::move(video), std::move(*fonts), screen, title);
  // The constructor cannot return a failure, so a null window_ is its sign. The SDL error is
  // copied into `error` before the return destroys the backend, whose teardown makes more SDL
  // calls.
  if (!backend->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  return backend;
}

SdlBackend::SdlBackend(std::unique_ptr<MediaLibraries> libraries, std::unique_ptr<VideoSubsystem> video, FontSet fonts,
                       ScreenSize screen, std::string title)
    : libraries_(std::move(libraries)),
      video_(std::move(video)),
      fonts_(std::move(fonts)),
      shown_(screen),
      shapes_(ScreenShapes::ForScreen(screen)),
      title_(std::move(title)) {
  // Read from the member, since the parameter `fonts` has already been moved from. A screen 240
  // wide at zoom 2 gets a window 480 wide.
  const int zoom = fonts_->Zoom();
  window_.reset(SDL_CreateWindow(WindowTitle(title_, screen).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 screen.width * zoom, screen.height * zoom, SDL_WINDOW_SHOWN));
}

// Defined here because the header only declares ScriptedWindow, and destroying script_ needs the
// complete type.
SdlBackend::~SdlBackend() = default;

// Call this before the first input is asked for: a non-null script_ switches RunNextInput from
// waiting to polling, makes message boxes answer themselves and keeps device program screens out
// of the view.
void SdlBackend::DriveByScript(int scriptFd, std::FILE* out) {
  script_ = std::make_unique<ScriptedWindow>(*this, scriptFd);
  out_ = out;
}

SDL_Point SdlBackend::WindowPoint(int x, int y) const {
  const int zoom = fonts_->Zoom();
  // Aims at the middle of the zoomed pixel, so that the division in Perform gives the same pixel
  // back. At zoom 3, x = 10 becomes 31, and 31 / 3 is 10 again.
  return {x * zoom + zoom / 2, y * zoom + zoom / 2};
}

uint32_t SdlBackend::WindowId() const { return SDL_GetWindowID(window_.get()); }

ScreenInput SdlBackend::InputFor(WindowSystem& system) { return ScreenInput(system, view_, *fonts_, shapes_); }

bool SdlBackend::RunNextInput(WindowSystem& system) {
  if (closed_) return false;
  Paint(system);
  SDL_Event event;
  if (script_) {
    // The queue is emptied before the next line is read, so the taps and keys a line has queued
    // are performed before a later line looks at the state they lead to.
    if (SDL_PollEvent(&event)) return Perform(system, event);
    return script_->Next(system);
  }
  // A timeout is not the end of input: true hands control back to the caller, which can do other
  // work and call again.
  if (SDL_WaitEventTimeout(&event, kWaitMilliseconds) == 0) return true;
  return Perform(system, event);
}

bool SdlBackend::Perform(WindowSystem& system, const SDL_Event& event) {
  const int zoom = fonts_->Zoom();
  ScreenInput input = InputFor(system);
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      return false;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        closed_ = true;
        return false;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) input.Tap(event.button.x / zoom, event.button.y / zoom);
      if (event.button.button == SDL_BUTTON_RIGHT) input.OpenWindowMenu(event.button.x / zoom, event.button.y / zoom);
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0;
      int y = 0;
      // Only the scroll amount is taken from the event; the place is where the mouse is now. SDL
      // counts a notch away from the user as positive, so y = 1 scrolls by -3 rows.
      SDL_GetMouseState(&x, &y);
      input.Scroll(x / zoom, y / zoom, -event.wheel.y * kWheelRows);
      break;
    }
    case SDL_KEYDOWN:
      input.Key(event.key.keysym.sym, event.key.keysym.mod);
      break;
    case SDL_TEXTINPUT:
      input.Text(event.text.text);
      break;
    default:
      break;
  }
  // Events not handled above come here too, so a window that was uncovered gets its picture back.
  Paint(system);
  return true;
}

int SdlBackend::ShowMessageBox(const MessageBoxRequest& request) {
  Report(MessageBoxEvent(request));
  // Without a window system there is no screen to draw the box on, so it is only reported and
  // taken as answered.
  if (!HasCurrentWindowSystem()) return platform::kIdOk;
  WindowSystem& system = CurrentWindowSystem();
  view_.ClosePopup();
  view_.messageBox = request;
  Paint(system);
  ScreenInput input = InputFor(system);
  if (script_) {
    // A scripted session answers OK at once, by the box's own button.
    const auto place = PlaceMessageBox(*fonts_, system.Screen(), Utf16ToUtf8(request.text));
    // Taps the middle of the button: edges at 80 and 160 give x = 120. The place is worked out in
    // device pixels, so no zoom is applied.
    input.Tap((place.okButton.left + place.okButton.right) / 2, (place.okButton.top + place.okButton.bottom) / 2);
  }
  // The box is open as long as view_.messageBox is set; an input that clears it ends the loop. If
  // the scripted tap has done so, the body does not run at all.
  while (view_.messageBox && !closed_) {
    SDL_Event next;
    if (SDL_WaitEventTimeout(&next, kWaitMilliseconds) == 0) {
      // The program is held inside this call until the box is answered, so requests from other
      // processes must be served from here.
      system.ServiceDesktop();
      continue;
    }
    if (!Perform(system, next)) break;
  }
  // Needed when the loop ended by the window's close, which leaves the box set.
  view_.messageBox.reset();
  Paint(system);
  return platform::kIdOk;
}

void SdlBackend::Report(const nlohmann::ordered_json& event) {
  if (out_) {
    // An indent of -1 keeps the object on one line, and the replace handler substitutes invalid
    // UTF-8 where the default would throw. The flush below lets a reader on a pipe see each event
    // at once.
    const std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::fputs(line.c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
  }
  // In the window a device program asked to show something comes to the front.
  if (!script_) {
    if (auto program = ProgramScreenFor(event)) {
      view_.ClosePopup();
      view_.program = std::move(*program);
    }
  }
  const auto name = event.find("event");
  const auto remote = event.find("remote");
  // The type is tested before get_ref, which throws on a value of another type. Either field may
  // be absent.
  const bool broughtForward =
      name != event.end() && name->is_string() && name->get_ref<const std::string&>() == "foreground";
  if (broughtForward && remote != event.end() && remote->is_boolean() && remote->get<bool>()) {
    SDL_RestoreWindow(window_.get());
    SDL_RaiseWindow(window_.get());
  }
}

void SdlBackend::Invalidate() {
  // Another backend's system may be the current one, or none at all; this window paints only a
  // system that it serves.
  if (HasCurrentWindowSystem() && &CurrentWindowSystem().GetBackend() == this) Paint(CurrentWindowSystem());
}

std::optional<std::string> SdlBackend::WriteScreenshot(WindowSystem& system, const std::string& file) {
  // The qualifier is required: inside the class the plain name finds this member and hides the
  // free function.
  return sdl::WriteScreenshot(system, view_, *fonts_, file);
}

void SdlBackend::Paint(WindowSystem& system) {
  const ScreenSize screen = system.Screen();
  const int zoom = fonts_->Zoom();
  // Resizing comes before SDL_GetWindowSurface below, because a new size makes the earlier window
  // surface invalid. That is also why the surface is fetched at each paint and not kept.
  if (!(screen == shown_)) {
    shown_ = screen;
    SDL_SetWindowSize(window_.get(), screen.width * zoom, screen.height * zoom);
    SDL_SetWindowTitle(window_.get(), WindowTitle(title_, screen).c_str());
  }
  const Dialog* dialog = system.ActiveDialog();
  // With no dialog the handle is empty, so closing the last dialog also counts as a change and
  // resets the popup and focus.
  const platform::WindowHandle active = dialog ? dialog->Handle() : platform::WindowHandle{};
  if (!(active == lastDialog_)) {
    // Another dialog came to the front: its popups and focus start afresh.
    lastDialog_ = active;
    view_.ClosePopup();
    view_.focus = {};
  }
  std::string error;
  const SurfacePtr picture = RenderScreen(system, view_, *fonts_, error);
  SDL_Surface* target = SDL_GetWindowSurface(window_.get());
  // If either surface is lacking, the window keeps its last picture.
  if (!picture || !target) return;
  SDL_BlitSurface(picture.get(), nullptr, target, nullptr);
  SDL_UpdateWindowSurface(window_.get());
}

}  // namespace host::ui::sdl
