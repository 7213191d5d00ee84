/*
 * Plays a script on the SDL window by turning its commands into the mouse, key and text events a
 * user would cause. Next reads one line, and QueueCommand picks the Queue overload for its
 * command, which finds the place to tap or asks the control for gestures, then pushes events
 * through UserEvents. The events are only queued here and take effect when the event loop handles
 * them. A command that no overload can play is carried out directly with PerformCommand.
 */
#include "host/ui/sdl/scripted_window.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <variant>
#include <vector>

#include "host/ui/controls/control.h"
#include "host/ui/dialog.h"
#include "host/ui/headless/script.h"
#include "host/ui/menu_bar.h"
#include "host/ui/script/reader.h"
#include "host/ui/sdl/keys.h"
#include "host/ui/sdl/screen_geometry.h"
#include "host/ui/sdl/screen_input.h"
#include "host/ui/sdl/sdl_backend.h"
#include "host/ui/sdl/view_screen.h"

namespace host::ui::sdl {

namespace {

using platform::Rect;

int CenterX(const Rect& r) { return (r.left + r.right) / 2; }
int CenterY(const Rect& r) { return (r.top + r.bottom) / 2; }

// One UTF-8 character at a time, as a keyboard sends them.
std::vector<std::string_view> Characters(std::string_view utf8) {
  // The lead byte tells the length: "é" is C3 A9, and C3 gives 2. A sequence cut short at the end
  // yields just the bytes left. The views point into the caller's text, which must outlive them.
  std::vector<std::string_view> characters;
  std::size_t at = 0;
  while (at < utf8.size()) {
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    characters.push_back(utf8.substr(at, std::min(length, utf8.size() - at)));
    at += length;
  }
  return characters;
}

// Puts the user's taps, keys and typing on SDL's event queue.
class UserEvents {
 public:
  explicit UserEvents(SdlBackend& backend) : backend_(backend) {}

  void Tap(int x, int y) const {
    // Callers give device pixels of the screen, while SDL mouse events carry window coordinates.
    // SDL_PushEvent copies the event, so the local one may be reused for the release.
    const SDL_Point at = backend_.WindowPoint(x, y);
    for (const uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event{};
      event.button.type = type;
      event.button.windowID = backend_.WindowId();
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = at.x;
      event.button.y = at.y;
      SDL_PushEvent(&event);
    }
  }
  void Tap(const Rect& place) const { Tap(CenterX(place), CenterY(place)); }

  void Key(int key, uint16_t modifiers = 0) const {
    for (const uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event event{};
      event.key.type = type;
      event.key.windowID = backend_.WindowId();
      event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.key.keysym.sym = key;
      event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
      event.key.keysym.mod = modifiers;
      SDL_PushEvent(&event);
    }
  }

  // The gestures a control answered for a command, in order.
  void Play(const Gestures& gestures) const {
    for (const Gesture& gesture : gestures) {
      if (const auto* tap = std::get_if<TapGesture>(&gesture)) Tap(tap->x, tap->y);
      if (const auto* key = std::get_if<KeyPress>(&gesture)) Key(KeyCodeOf(key->key), ModifiersOf(*key));
      if (const auto* text = std::get_if<TextGesture>(&gesture)) Text(text->utf8);
    }
  }

  void Text(std::string_view utf8) const {
    for (const auto character : Characters(utf8)) {
      SDL_Event event{};
      event.text.type = SDL_TEXTINPUT;
      event.text.windowID = backend_.WindowId();
      // The event was zeroed, and one byte is held back, so the text stays null-terminated as
      // SDL's readers expect.
      character.copy(event.text.text, std::min(character.size(), sizeof event.text.text - 1));
      SDL_PushEvent(&event);
    }
  }

 private:
  SdlBackend& backend_;
};

// What a command is played on: the window, its active dialog and screen.
struct Target {
  // Holds references and the screen size as they were when the command was read, so it is made
  // anew for each command.
  WindowSystem& system;
  SdlBackend& backend;
  Dialog& dialog;
  ScreenSize screen;
  UserEvents events;

  // The active dialog's control `id` when the user can reach it now.
  Window* Reachable(int id) const {
    for (const auto child : dialog.Children()) {
      Window* control = system.Find(child);
      // The id is compared as 16 bits, so -1 finds a control with id 65535. The first match
      // decides: if it is hidden or disabled the answer is null, and later children are not tried.
      if (control && control->Id() == static_cast<uint16_t>(id))
        return control->Visible() && control->Enabled() ? control : nullptr;
    }
    return nullptr;
  }
};

// Each Queue answers whether it queued the user's actions for the command;
// a command it does not is performed as it is (and reports its error).
template <typename Other>
bool Queue(const Target&, const Other&) {
  // Overload resolution prefers the non-template versions below, so this takes just the commands
  // that have none. A new command type compiles without an overload and is then performed
  // directly.
  return false;
}

// Asks the control the user can reach now for the gestures that do `action`
// on it, and queues them.
bool QueueAction(const Target& target, int id, const UserAction& action) {
  Window* window = target.Reachable(id);
  Control* control = window ? window->AsControl() : nullptr;
  if (!control) return false;
  ViewScreen screen(target.system, target.backend.View(), target.backend.Fonts());
  // The control works out its gestures from the present state, before any of the queued events has
  // been handled.
  const auto gestures = control->GesturesFor(action, screen);
  if (!gestures) return false;
  // Key events carry no target and go to whichever control has the focus, so the focus is moved
  // first. This happens at once, not through the queue.
  if (std::holds_alternative<KeyAction>(action)) target.backend.View().focus = control->Handle();
  target.events.Play(*gestures);
  return true;
}

bool Queue(const Target& target, const script::Type& type) {
  return QueueAction(target, type.id, TypeAction{type.text, false});
}
bool Queue(const Target& target, const script::Append& append) {
  return QueueAction(target, append.id, TypeAction{append.text, true});
}
bool Queue(const Target& target, const script::Click& click) { return QueueAction(target, click.id, ClickAction{}); }
bool Queue(const Target& target, const script::Check& check) {
  return QueueAction(target, check.id, CheckAction{check.checked});
}
bool Queue(const Target& target, const script::SelectAt& select) {
  return QueueAction(target, select.id, SelectAction{select.position});
}
bool Queue(const Target& target, const script::SelectNamed& select) {
  return QueueAction(target, select.id, SelectTextAction{select.text});
}
bool Queue(const Target& target, const script::Tap& tap) { return QueueAction(target, tap.id, TapRowAction{tap.row}); }

host::ui::Key KeyOf(script::Key key) {
  switch (key) {
    case script::Key::Up:
      return host::ui::Key::Up;
    case script::Key::Down:
      return host::ui::Key::Down;
    // Return shares the final return statement, which also gives the function a result after the
    // switch.
    case script::Key::Return:
      break;
  }
  return host::ui::Key::Return;
}

bool Queue(const Target& target, const script::Press& press) {
  return QueueAction(target, press.id, KeyAction{KeyOf(press.key)});
}
bool Queue(const Target& target, const script::PickDate& date) {
  return QueueAction(target, date.id, DateAction{date.year, date.month, date.day});
}

// Looks for the command where a user would find it: the title bar's button for OK, then a soft key
// that sends it, then an entry in a soft key's menu. The first match decides, and a greyed one
// answers false instead of trying further.
bool Queue(const Target& target, const script::SendCommand& send) {
  const int command = send.command;
  if (command == platform::kIdOk && target.dialog.HasDoneButton()) {
    target.events.Tap(DoneButtonPlace(target.screen));
    return true;
  }
  auto* bar = target.system.FindAs<MenuBar>(target.dialog.MenuBar());
  if (!bar) return false;
  const auto& keys = bar->Keys();
  for (std::size_t i = 0; i < keys.size() && i < 2; ++i) {
    // A key with a popup opens a menu when tapped and does not send a command itself, so it is
    // left to the second loop.
    if (keys[i].popup || keys[i].command != command) continue;
    if (!keys[i].Pressable()) return false;
    target.events.Tap(SoftKeyPlace(target.screen, i, keys.size()));
    return true;
  }
  for (std::size_t i = 0; i < keys.size() && i < 2; ++i) {
    const auto* entries = keys[i].popup ? target.system.Menus().Entries(keys[i].popup) : nullptr;
    if (!entries) continue;
    // The menu is not open yet; its place is computed ahead with the function the painting uses,
    // so the second tap lands on the entry once the first has opened it.
    const ListPlace menu = MenuPopupPlace(target.backend.Fonts(), target.screen, *entries, i, keys.size());
    for (std::size_t e = 0; e < entries->size(); ++e) {
      const MenuEntry& entry = (*entries)[e];
      // Entries that open a submenu are passed over, as a single tap on them would not send the
      // command.
      if (entry.Separator() || entry.popup || entry.command != command) continue;
      if (entry.Grayed()) return false;
      target.events.Tap(SoftKeyPlace(target.screen, i, keys.size()));
      target.events.Tap(menu.entries[e]);
      return true;
    }
  }
  return false;
}

bool Queue(const Target& target, const script::Rotate& rotate) {
  const ScreenSize wanted = LayoutScreen(rotate.layout);
  const auto shapes = ScreenShapes::ForScreen(target.screen);
  if (wanted != shapes.portrait && wanted != shapes.landscape && wanted != shapes.square) return false;
  ScreenSize at = target.screen;
  // F9 steps through portrait, landscape and square, so the presses are counted by following the
  // same cycle: from portrait to square takes two. If the screen already has the wanted shape,
  // nothing is queued and the command still counts as done.
  for (int presses = 0; presses < 3 && at != wanted; ++presses) {
    target.events.Key(SDLK_F9);
    at = shapes.After(at);
  }
  return at == wanted;
}

bool QueueCommand(WindowSystem& system, SdlBackend& backend, const script::Command& command) {
  Dialog* dialog = system.ActiveDialog();
  // Without an active dialog there is nothing to aim at, so every command falls back to being
  // performed directly.
  if (!dialog) return false;
  const Target target{system, backend, *dialog, system.Screen(), UserEvents(backend)};
  return std::visit([&](const auto& each) { return Queue(target, each); }, command);
}

}  // namespace

std::optional<std::string> ScriptedWindow::NextLine(WindowSystem& system) {
  while (true) {
    auto taken = lines_.Next();
    switch (taken.kind) {
      case script::ScriptLines::Kind::Line:
        return std::move(taken.text);
      case script::ScriptLines::Kind::End:
        return std::nullopt;
      case script::ScriptLines::Kind::TooLong:
        ReportLineError(system, lines_.LineNumber(), "line too long");
        // Continues the outer loop, so lines already buffered are taken before more is read. Only
        // NeedMore leaves the switch and reaches the read below.
        continue;
      case script::ScriptLines::Kind::NeedMore:
        break;
    }
    lines_.ReadFrom(scriptFd_);
  }
}

// Handles one script line and answers false only at the script's end. A line that cannot be parsed
// is reported and still answers true, so the script goes on with the next one.
bool ScriptedWindow::Next(WindowSystem& system) {
  const auto line = NextLine(system);
  if (!line) return false;
  const int lineNumber = lines_.LineNumber();
  const script::LineRead read = script::ReadLine(*line);
  if (const auto* error = std::get_if<script::LineError>(&read)) ReportLineError(system, lineNumber, error->message);
  if (const auto* command = std::get_if<script::Command>(&read)) {
    if (!QueueCommand(system, backend_, *command))
      ReportLineError(system, lineNumber, PerformCommand(system, *command));
  }
  return true;
}

}  // namespace host::ui::sdl
