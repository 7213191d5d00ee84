// platform/ui/window.h over the current window system.

#include <vector>

#include "base/text.h"
#include "host/ui/dialog.h"
#include "host/ui/remote_window.h"
#include "host/ui/window_system.h"
#include "platform/ui/window.h"

namespace platform {

namespace {

host::ui::WindowSystem* Current() {
  return host::ui::HasCurrentWindowSystem() ? &host::ui::CurrentWindowSystem() : nullptr;
}

// Null for an unknown handle and also when there is no window system. A window found here
// therefore proves that Current() is not null, which the functions below rely on when they use it
// untested.
host::ui::Window* Find(WindowHandle window) {
  auto* system = Current();
  return system ? system->Find(window) : nullptr;
}

// A null pattern matches any window; otherwise the whole string must be equal, case included.
bool Matches(const host::ui::Window& window, const char16_t* className, const char16_t* title) {
  return (className == nullptr || window.ClassName() == className) && (title == nullptr || window.Text() == title);
}

}  // namespace

LResult SendMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  auto* system = Current();
  return system ? system->Send(window, message, wParam, lParam) : 0;
}

LResult SendDlgItemMessage(WindowHandle dialog, int id, uint32_t message, WParam wParam, LParam lParam) {
  return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}

// Looks at direct children only and returns the first match in child order. The id is compared as
// 16 bits, so -1 finds a control whose id is 0xFFFF.
WindowHandle GetDlgItem(WindowHandle dialog, int id) {
  auto* window = Find(dialog);
  if (!window) return {};
  for (const auto child : window->Children()) {
    auto* control = Find(child);
    if (control && control->Id() == static_cast<uint16_t>(id)) return child;
  }
  return {};
}

int GetDlgCtrlID(WindowHandle window) {
  auto* found = Find(window);
  return found ? found->Id() : 0;
}

bool SetWindowText(WindowHandle window, const char16_t* text) {
  // Sent as a message, not stored directly, so that each kind of window can handle its text in its
  // own way.
  return SendMessage(window, kWmSetText, 0, PointerParam(text)) != 0;
}

int GetWindowText(WindowHandle window, char16_t* buffer, int capacity) {
  // The buffer starts out as an empty string in case the message writes nothing to it.
  if (buffer && capacity > 0) buffer[0] = 0;
  return static_cast<int>(SendMessage(window, kWmGetText, static_cast<WParam>(capacity), PointerParam(buffer)));
}

bool SetDlgItemText(WindowHandle dialog, int id, const char16_t* text) {
  // An id that is not found becomes an empty handle, which is passed on like any other.
  return SetWindowText(GetDlgItem(dialog, id), text);
}

int GetDlgItemText(WindowHandle dialog, int id, char16_t* buffer, int capacity) {
  return GetWindowText(GetDlgItem(dialog, id), buffer, capacity);
}

bool EnableWindow(WindowHandle window, bool enable) {
  auto* found = Find(window);
  if (!found) return false;
  // The result describes the state before the call, so it is read first. True means the window was
  // disabled; false also covers a missing window.
  const bool wasDisabled = !found->Enabled();
  found->SetEnabled(enable);
  Current()->GetBackend().Invalidate();
  return wasDisabled;
}

bool IsWindowEnabled(WindowHandle window) {
  auto* found = Find(window);
  return found && found->Enabled();
}

bool ShowWindow(WindowHandle window, int command) {
  auto* found = Find(window);
  if (!found) return false;
  const bool wasVisible = found->Visible();
  // Every command except kSwHide shows the window; the other show states are not told apart.
  found->SetVisible(command != kSwHide);
  Current()->GetBackend().Invalidate();
  return wasVisible;
}

bool IsWindowVisible(WindowHandle window) {
  auto* found = Find(window);
  return found && found->Visible();
}

// Only the two style indexes are stored. Another index changes nothing and returns 0, which is
// also the answer for a missing window.
int32_t SetWindowLong(WindowHandle window, int index, int32_t value) {
  auto* found = Find(window);
  if (!found) return 0;
  int32_t previous = 0;
  if (index == kGwlStyle) {
    previous = static_cast<int32_t>(found->FullStyle());
    found->SetStyle(static_cast<uint32_t>(value));
  } else if (index == kGwlExStyle) {
    previous = static_cast<int32_t>(found->ExStyle());
    found->SetExStyle(static_cast<uint32_t>(value));
  }
  Current()->GetBackend().Invalidate();
  return previous;
}

int32_t GetWindowLong(WindowHandle window, int index) {
  auto* found = Find(window);
  if (!found) return 0;
  if (index == kGwlStyle) return static_cast<int32_t>(found->FullStyle());
  if (index == kGwlExStyle) return static_cast<int32_t>(found->ExStyle());
  return 0;
}

bool UpdateWindow(WindowHandle window) {
  if (!Find(window)) return false;
  // The window handles the paint message before this call goes on to invalidate the backend.
  SendMessage(window, kWmPaint, 0, 0);
  Current()->GetBackend().Invalidate();
  return true;
}

// Creates the dialog and runs it modally, returning what RunModal returns. A missing window system
// or a template that makes no dialog gives -1.
intptr_t DialogBoxIndirectParam(ModuleHandle instance, std::span<const std::byte> dialogTemplate, WindowHandle owner,
                                DialogProcedure procedure, LParam initParam) {
  auto* system = Current();
  if (!system) return -1;
  auto* dialog = host::ui::CreateDialogFromTemplate(*system, instance, dialogTemplate, owner, procedure);
  if (!dialog) return -1;
  return system->RunModal(*dialog, initParam);
}

bool EndDialog(WindowHandle dialog, intptr_t result) {
  auto* system = Current();
  // A handle to a window that is not a dialog is refused like an unknown one.
  auto* found = system ? system->FindAs<host::ui::Dialog>(dialog) : nullptr;
  if (!found) return false;
  found->End(result);
  return true;
}

LParam SetDialogUserData(WindowHandle dialog, LParam value) {
  auto* system = Current();
  auto* found = system ? system->FindAs<host::ui::Dialog>(dialog) : nullptr;
  if (!found) return 0;
  const LParam previous = found->UserData();
  found->SetUserData(value);
  return previous;
}

LParam GetDialogUserData(WindowHandle dialog) {
  auto* system = Current();
  auto* found = system ? system->FindAs<host::ui::Dialog>(dialog) : nullptr;
  return found ? found->UserData() : 0;
}

ModuleHandle GetDialogModule(WindowHandle dialog) {
  auto* system = Current();
  auto* found = system ? system->FindAs<host::ui::Dialog>(dialog) : nullptr;
  return found ? found->Module() : ModuleHandle{};
}

bool MapDialogRect(WindowHandle dialog, Rect& rect) {
  auto* system = Current();
  auto* found = system ? system->FindAs<host::ui::Dialog>(dialog) : nullptr;
  if (!found) return false;
  // Converted in place: dialog units go in, and the mapped rectangle replaces them.
  rect = found->MapDialogUnits(rect);
  return true;
}

void InitCommonControls() {}

// The moves of one batch, held back until End applies them in the order they were added.
struct DeferredMovesState {
  struct Move {
    WindowHandle window;
    Rect place;
  };
  std::vector<Move> moves;
};

DeferredWindowMoves DeferredWindowMoves::Begin(int count) {
  DeferredWindowMoves moves;
  // A batch without state marks a failed Begin, and Defer and End then return false. The count
  // only reserves room: zero is accepted, and more moves than announced can be added.
  if (count < 0 || !Current()) return moves;
  moves.state_ = std::make_unique<DeferredMovesState>();
  moves.state_->moves.reserve(static_cast<std::size_t>(count));
  return moves;
}

bool DeferredWindowMoves::Defer(WindowHandle window, int x, int y, int width, int height, uint32_t /*flags*/) {
  // A refused move leaves the batch usable, with the earlier moves still in it.
  if (!state_ || !Find(window) || width < 0 || height < 0) return false;
  // Position and size become edges: x 10, y 20, width 50 and height 30 are stored as 10, 20, 60,
  // 50.
  state_->moves.push_back({window, {x, y, x + width, y + height}});
  return true;
}

bool DeferredWindowMoves::End() {
  if (!state_) return false;
  // Taking the state out closes the batch, so a second End returns false and moves nothing twice.
  const auto state = std::move(state_);
  bool all = true;
  for (const auto& move : state->moves) {
    auto* window = Find(move.window);
    // A window may have gone since Defer checked it. It is skipped and makes the result false, but
    // the remaining moves still happen.
    if (!window) {
      all = false;
      continue;
    }
    window->SetBounds(move.place);
  }
  if (auto* system = Current()) system->GetBackend().Invalidate();
  return all;
}

// Defaulted here, where DeferredMovesState is complete, because a unique_ptr needs the full type
// to delete it.
DeferredWindowMoves::DeferredWindowMoves() = default;
DeferredWindowMoves::DeferredWindowMoves(DeferredWindowMoves&&) noexcept = default;
DeferredWindowMoves& DeferredWindowMoves::operator=(DeferredWindowMoves&&) noexcept = default;
DeferredWindowMoves::~DeferredWindowMoves() = default;

int GetSystemMetrics(int index) {
  auto* system = Current();
  if (!system) return 0;
  if (index == kSmCxScreen) return system->Screen().width;
  if (index == kSmCyScreen) return system->Screen().height;
  // Zero answers an unknown index as well as a missing window system.
  return 0;
}

WindowHandle FindWindow(const char16_t* className, const char16_t* title) {
  auto* system = Current();
  if (!system) return {};
  // This process's own top-level windows come first; the desktop is asked only when none of them
  // matches.
  for (auto* window : system->TopLevelWindows()) {
    if (Matches(*window, className, title)) return window->Handle();
  }
  auto& desktop = system->Desktop();
  if (!desktop.Linked() || desktop.Holder()) return {};
  nlohmann::json request{{"op", "find"}};
  // A null pattern is left out of the request rather than sent as an empty string, which would be
  // a different condition.
  if (className) request["class"] = Utf16ToUtf8(className);
  if (title) request["title"] = Utf16ToUtf8(title);
  const auto reply = desktop.Ask(request.dump());
  if (!reply) return {};
  // With exceptions off, malformed JSON gives a discarded value. That is not an object, so the
  // next test turns it into no window.
  const auto answer = nlohmann::json::parse(*reply, nullptr, /*allow_exceptions=*/false);
  if (!answer.is_object() || !answer.contains("window") || !answer["window"].is_number_unsigned()) return {};
  const auto remote = answer["window"].get<uint64_t>();
  if (remote == 0) return {};
  // A window of another process is given out as a local proxy handle, which SetForegroundWindow
  // later recognises and maps back to the remote one.
  return system->RemoteProxy(remote);
}

bool SetForegroundWindow(WindowHandle window) {
  auto* system = Current();
  if (!system) return false;
  // The lowest bit of the handle is a flag and not part of the window's identity: 0x41 splits into
  // base 0x40 with owned true. It must be cleared before the lookup.
  const bool owned = (window.value & 1) != 0;
  const WindowHandle base{window.value & ~uintptr_t{1}};
  if (auto* remote = system->FindAs<host::ui::RemoteWindow>(base)) {
    // The flag is put back on the remote handle, so that the bit reaches the other process: remote
    // 0x60 with owned set is sent as 0x61.
    const nlohmann::json request{{"op", "foreground"}, {"window", remote->RemoteHandle() | (owned ? 1u : 0u)}};
    const auto reply = system->Desktop().Ask(request.dump());
    if (!reply) return false;
    const auto answer = nlohmann::json::parse(*reply, nullptr, /*allow_exceptions=*/false);
    return answer.is_object() && answer.value("ok", false);
  }
  return system->BringForward(base, owned, /*remote=*/false);
}

void PostQuitMessage(int exitCode) {
  if (auto* system = Current()) system->PostQuit(exitCode);
}

int MessageBox(WindowHandle owner, const char16_t* text, const char16_t* caption, uint32_t type) {
  auto* system = Current();
  if (!system) return 0;
  host::ui::MessageBoxRequest request;
  request.text = host::ui::TextParam(PointerParam(text));
  request.caption = host::ui::TextParam(PointerParam(caption));
  request.type = type;
  // The owner serves here to name its template in the request, which lets a backend tell message
  // boxes apart by the dialog they came from.
  request.ownerTemplate = system->TemplateOf(owner);
  return system->GetBackend().ShowMessageBox(request);
}

bool BeginPaint(WindowHandle window, PaintInfo& info) {
  auto* found = Find(window);
  if (!found) return false;
  // The paint area is the whole window in its own coordinates: bounds 10, 20, 110, 60 give 0, 0,
  // 100, 40.
  const Rect& bounds = found->Bounds();
  info.paint = {0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
  return true;
}

// BeginPaint takes nothing that must be given back, so only the handle is checked.
bool EndPaint(WindowHandle window, const PaintInfo& /*info*/) { return Find(window) != nullptr; }

}  // namespace platform
