#include "host/ui/window_system.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "base/text.h"
#include "host/device/device.h"
#include "host/time/civil_time.h"
#include "host/ui/dialog.h"
#include "host/ui/remote_window.h"

namespace host::ui {

namespace {

// Deeper nesting of sent messages is a procedure that never stops resending.
constexpr int kMaxSendDepth = 200;

// Returns a reference so that ScopedWindowSystem can both read and replace the pointer.
WindowSystem*& CurrentSlot() {
  static WindowSystem* current = nullptr;
  return current;
}

}  // namespace

std::string_view LayoutName(ScreenSize screen) {
  if (screen.width == screen.height) return "square";
  return screen.width < screen.height ? "portrait" : "landscape";
}

WindowSystem::WindowSystem(Backend& backend, ScreenSize screen) : backend_(backend), screen_(screen) {}

WindowSystem::~WindowSystem() {
  // Top-level windows first (their children with them), then anything left.
  while (!zOrder_.empty()) Destroy(zOrder_.back());
  while (!windows_.empty()) Destroy(platform::WindowHandle{windows_.begin()->first});
}

void WindowSystem::Adopt(std::unique_ptr<Window> window) {
  const platform::WindowHandle handle{nextHandle_};
  nextHandle_ += 4;  // even values: the lowest bit is free for callers
  window->SetHandle(handle);
  // Asked before the move below, which leaves `window` empty.
  const bool topLevel = window->IsTopLevel();
  windows_.emplace(handle.value, std::move(window));
  // The end of zOrder_ is the front, so a new top-level window starts in front of the others.
  if (topLevel) zOrder_.push_back(handle);
}

Window* WindowSystem::Find(platform::WindowHandle handle) const {
  auto it = windows_.find(handle.value);
  return it == windows_.end() ? nullptr : it->second.get();
}

void WindowSystem::Destroy(platform::WindowHandle handle) {
  Window* window = Find(handle);
  if (!window) return;
  // Only the root has to leave its parent's list; the parents of the windows below it are
  // destroyed as well.
  if (Window* parent = Find(window->Parent())) parent->RemoveChild(handle);
  DestroyTree(handle);
  backend_.Invalidate();
}

void WindowSystem::DestroyTree(platform::WindowHandle handle) {
  // Children and owned windows go first.
  std::vector<platform::WindowHandle> dependents;
  // The handles are collected first because the recursion erases from windows_, which would upset
  // a loop running over it.
  for (const auto& [value, window] : windows_) {
    if (window->Parent() == handle) dependents.push_back(platform::WindowHandle{value});
  }
  for (const auto dependent : dependents) DestroyTree(dependent);
  std::erase(zOrder_, handle);
  std::erase(modal_, handle);
  // Move the window out before it is destroyed: its destructor may reach the table.
  auto it = windows_.find(handle.value);
  if (it == windows_.end()) return;
  std::unique_ptr<Window> doomed = std::move(it->second);
  // The table entry goes first; the window itself is destroyed when `doomed` leaves scope.
  windows_.erase(it);
}

std::vector<Window*> WindowSystem::TopLevelWindows() const {
  std::vector<Window*> windows;
  // Walked backwards to list the frontmost window first, which makes a search by class or title
  // prefer it.
  for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
    if (Window* window = Find(*it)) windows.push_back(window);
  }
  return windows;
}

platform::LResult WindowSystem::Send(platform::WindowHandle handle, uint32_t message, platform::WParam wParam,
                                     platform::LParam lParam) {
  Window* window = Find(handle);
  // An unknown handle and too deep a nesting both answer 0, just like a message the window does
  // not handle.
  if (!window || sendDepth_ >= kMaxSendDepth) return 0;
  ++sendDepth_;
  // Handling the message may destroy the window, so `window` must not be used after this call.
  const platform::LResult result = window->HandleMessage(message, wParam, lParam);
  --sendDepth_;
  return result;
}

intptr_t WindowSystem::RunModal(Dialog& dialog, platform::LParam initParam) {
  const platform::WindowHandle handle = dialog.Handle();
  const int templateId = dialog.TemplateId();
  // From here on this is the active dialog, even while it handles its init message. A dialog
  // opened from a handler runs its own loop inside this one.
  modal_.push_back(handle);
  Report("dialog", Json{{"template", templateId}, {"state", "open"}});
  platform::WindowHandle firstControl;
  if (!dialog.Children().empty()) firstControl = dialog.Children().front();
  // wParam carries the first control's handle, or a null handle when the dialog has no children.
  Send(handle, platform::kWmInitDialog, firstControl.value, initParam);
  backend_.Invalidate();
  // A dialog that ends itself during the init message never enters the loop. A posted quit ends
  // every nested loop in turn.
  while (!dialog.Ended() && !Quitting()) {
    ServiceDesktop();
    if (!backend_.RunNextInput(*this)) CloseAfterInput();
  }
  // A dialog that has ended keeps its own result even when a quit is pending; the exit code stands
  // in only for one that was cut short.
  const intptr_t result = dialog.Ended() ? dialog.Result() : *quitCode_;
  Report("dialog", Json{{"template", templateId}, {"state", "closed"}, {"result", result}});
  Destroy(handle);
  return result;
}

void WindowSystem::CloseAfterInput() {
  // First as the user's close would, then, if the program stays, for good.
  if (++closeAttempts_ == 1 && !modal_.empty()) {
    Send(modal_.front(), platform::kWmClose, 0, 0);
  } else {
    PostQuit(0);
  }
}

Dialog* WindowSystem::ActiveDialog() const {
  // Searched from the innermost dialog outwards.
  for (auto it = modal_.rbegin(); it != modal_.rend(); ++it) {
    if (auto* dialog = FindAs<Dialog>(*it)) return dialog;
  }
  return nullptr;
}

std::vector<Dialog*> WindowSystem::OpenDialogs() const {
  std::vector<Dialog*> dialogs;
  for (const auto handle : modal_) {
    if (auto* dialog = FindAs<Dialog>(handle)) dialogs.push_back(dialog);
  }
  return dialogs;
}

void WindowSystem::PostQuit(int exitCode) {
  // The first exit code stays: 3 followed by 0 leaves 3.
  if (!quitCode_) quitCode_ = exitCode;
}

void WindowSystem::Rotate(ScreenSize screen) {
  screen_ = screen;
  for (Window* window : TopLevelWindows()) {
    if (auto* dialog = dynamic_cast<Dialog*>(window))
      dialog->FitScreen(false);
    else if (window->KindName() == "menubar")
      window->SetBounds({0, screen.height - kMenuBarHeight, screen.width, screen.height});
  }
  backend_.Invalidate();
  for (const auto handle : std::vector(modal_)) {
    if (auto* dialog = FindAs<Dialog>(handle)) dialog->SendSizeChange();
  }
}

platform::Rect WindowSystem::WorkArea(bool withMenuBar) const {
  // The four values are the left, top, right and bottom edges, not a width and height.
  return {0, kTitleBarHeight, screen_.width, screen_.height - (withMenuBar ? kMenuBarHeight : 0)};
}

void WindowSystem::SetSip(bool up) {
  // Asking for the state the panel is already in reports no event.
  if (sipUp_ == up) return;
  sipUp_ = up;
  Report("sip", Json{{"state", up ? "up" : "down"}});
}

SystemTime WindowSystem::LocalNow() const {
  if (today_) return *today_;
  const auto utcMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  const std::string zone = HasCurrentDevice() ? CurrentDevice().settings.timeZone : "UTC";
  const int64_t localMs = utcMs + ZoneOffsetAtUtc(zone, utcMs).value_or(0);
  const CivilTime civil = UnixSecondsToCivil(localMs / 1000 - (localMs % 1000 < 0 ? 1 : 0));
  SystemTime time;
  time.year = static_cast<uint16_t>(civil.year);
  time.month = static_cast<uint16_t>(civil.month);
  time.day = static_cast<uint16_t>(civil.day);
  time.hour = static_cast<uint16_t>(civil.hour);
  time.minute = static_cast<uint16_t>(civil.minute);
  time.second = static_cast<uint16_t>(civil.second);
  time.milliseconds = static_cast<uint16_t>(((localMs % 1000) + 1000) % 1000);
  const int64_t days = (localMs / 1000 - (localMs % 1000 < 0 ? 1 : 0)) / 86400;
  time.dayOfWeek = static_cast<uint16_t>((((days + 4) % 7) + 7) % 7);
  return time;
}

bool WindowSystem::BringForward(platform::WindowHandle handle, bool owned, bool remote) {
  Window* window = Find(handle);
  if (!window || !window->IsTopLevel()) return false;
  // The window, then (when asked) the windows it owns, in front of it.
  std::vector<platform::WindowHandle> raised{handle};
  if (owned) {
    // The list grows while it is walked, so windows owned by owned windows are found too. An index
    // is used because push_back may invalidate iterators.
    for (std::size_t i = 0; i < raised.size(); ++i) {
      for (const auto other : zOrder_) {
        Window* candidate = Find(other);
        if (candidate && candidate->Parent() == raised[i] && candidate->IsTopLevel()) raised.push_back(other);
      }
    }
  }
  // Moving them to the end in list order keeps each owned window in front of its owner.
  for (const auto lifted : raised) {
    std::erase(zOrder_, lifted);
    zOrder_.push_back(lifted);
  }
  // The last dialog lifted is the one in front; the value stays 0 when none of the lifted windows
  // is a dialog.
  int front = TemplateOf(handle);
  for (const auto lifted : raised) {
    if (auto* dialog = FindAs<Dialog>(lifted)) front = dialog->TemplateId();
  }
  Json event{{"dialog", TemplateOf(handle)}, {"owned", owned}, {"front", front}, {"remote", remote}};
  if (!FindAs<Dialog>(handle)) event["class"] = Utf16ToUtf8(window->ClassName());
  Report("foreground", std::move(event));
  window->BroughtForward();
  backend_.Invalidate();
  return true;
}

// Reuses an existing proxy, so the same remote handle keeps the same local handle for as long as
// that proxy lives.
platform::WindowHandle WindowSystem::RemoteProxy(uint64_t remoteHandle) {
  for (const auto& [value, window] : windows_) {
    auto* remote = dynamic_cast<RemoteWindow*>(window.get());
    if (remote && remote->RemoteHandle() == remoteHandle) return remote->Handle();
  }
  return Create<RemoteWindow>(remoteHandle).Handle();
}

void WindowSystem::ServiceDesktop() {
  desktop_.Service([this](const std::string& request) { return AnswerDesktopRequest(request); });
}

std::string WindowSystem::AnswerDesktopRequest(const std::string& request) {
  const auto message = nlohmann::json::parse(request, nullptr, /*allow_exceptions=*/false);
  if (!message.is_object() || !message.contains("op") || !message["op"].is_string())
    return R"({"error":"bad request"})";
  const std::string op = message["op"].get<std::string>();
  auto text = [&](const char* key) -> std::optional<std::u16string> {
    auto it = message.find(key);
    if (it == message.end() || !it->is_string()) return std::nullopt;
    return Utf8ToUtf16(it->get<std::string>());
  };
  if (op == "find") {
    const auto className = text("class");
    const auto title = text("title");
    uintptr_t found = 0;
    for (Window* window : TopLevelWindows()) {
      if ((!className || window->ClassName() == *className) && (!title || window->Text() == *title)) {
        found = window->Handle().value;
        break;
      }
    }
    return nlohmann::json{{"window", found}}.dump();
  }
  if (op == "foreground" && message.contains("window") && message["window"].is_number_unsigned()) {
    const auto value = message["window"].get<uint64_t>();
    const bool done = BringForward(platform::WindowHandle{static_cast<uintptr_t>(value & ~uint64_t{1})},
                                   (value & 1) != 0, /*remote=*/true);
    return nlohmann::json{{"ok", done}}.dump();
  }
  return R"({"error":"unknown request"})";
}

void WindowSystem::Report(std::string_view name, Json fields) {
  Json event;
  event["type"] = "event";
  event["event"] = name;
  // A field named "type" or "event" would replace the value set above.
  for (auto& [key, value] : fields.items()) event[key] = value;
  backend_.Report(event);
}

int WindowSystem::TemplateOf(platform::WindowHandle window) const {
  auto* dialog = FindAs<Dialog>(window);
  return dialog ? dialog->TemplateId() : 0;
}

WindowSystem& CurrentWindowSystem() {
  // Needs a ScopedWindowSystem in force; HasCurrentWindowSystem lets a caller ask first.
  assert(CurrentSlot() != nullptr && "no window system is current");
  return *CurrentSlot();
}

bool HasCurrentWindowSystem() { return CurrentSlot() != nullptr; }

// Scopes may nest: each remembers the system it replaced and puts it back at its end, so they must
// end in reverse order.
ScopedWindowSystem::ScopedWindowSystem(WindowSystem& system) : previous_(CurrentSlot()) { CurrentSlot() = &system; }

ScopedWindowSystem::~ScopedWindowSystem() { CurrentSlot() = previous_; }

}  // namespace host::ui
