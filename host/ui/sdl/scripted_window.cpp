#include "host/ui/sdl/scripted_window.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <variant>
#include <vector>

#include "base/text.h"
#include "host/ui/controls/button.h"
#include "host/ui/controls/combo_box.h"
#include "host/ui/controls/date_picker.h"
#include "host/ui/controls/edit_box.h"
#include "host/ui/controls/list_view.h"
#include "host/ui/dialog.h"
#include "host/ui/headless/script.h"
#include "host/ui/menu_bar.h"
#include "host/ui/script/reader.h"
#include "host/ui/sdl/calendar_steps.h"
#include "host/ui/sdl/screen_geometry.h"
#include "host/ui/sdl/screen_input.h"
#include "host/ui/sdl/sdl_backend.h"

namespace host::ui::sdl {

namespace {

// A date further away than this is set as it is, not stepped to.
constexpr int kMaxMonthSteps = 240;

using platform::Rect;

int CenterX(const Rect& r) { return (r.left + r.right) / 2; }
int CenterY(const Rect& r) { return (r.top + r.bottom) / 2; }

// One UTF-8 character at a time, as a keyboard sends them.
std::vector<std::string_view> Characters(std::string_view utf8) {
  std::vector<std::string_view> characters;
  std::size_t at = 0;
  while (at < utf8.size()) {
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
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

  void Text(std::string_view utf8) const {
    for (const auto character : Characters(utf8)) {
      SDL_Event event{};
      event.text.type = SDL_TEXTINPUT;
      event.text.windowID = backend_.WindowId();
      character.copy(event.text.text, std::min(character.size(), sizeof event.text.text - 1));
      SDL_PushEvent(&event);
    }
  }

 private:
  SdlBackend& backend_;
};

// What a command is played on: the window, its active dialog and screen.
struct Target {
  WindowSystem& system;
  SdlBackend& backend;
  Dialog& dialog;
  ScreenSize screen;
  UserEvents events;

  // The active dialog's control `id` when the user can reach it now.
  Window* Reachable(int id) const {
    for (const auto child : dialog.Children()) {
      Window* control = system.Find(child);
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
  return false;
}

bool QueueTyping(const Target& target, int id, const std::string& text, bool replace) {
  auto* edit = dynamic_cast<EditBox*>(target.Reachable(id));
  if (!edit || edit->ReadOnly() || edit->MultiLine() || text.empty()) return false;
  target.events.Tap(ControlPlace(target.dialog, *edit));
  if (replace) {
    target.events.Key(SDLK_a, KMOD_LCTRL);
    target.events.Key(SDLK_DELETE);
  } else {
    target.events.Key(SDLK_END);
  }
  target.events.Text(text);
  return true;
}

bool Queue(const Target& target, const script::Type& type) { return QueueTyping(target, type.id, type.text, true); }
bool Queue(const Target& target, const script::Append& append) {
  return QueueTyping(target, append.id, append.text, false);
}

bool Queue(const Target& target, const script::Click& click) {
  auto* button = dynamic_cast<Button*>(target.Reachable(click.id));
  if (!button) return false;
  target.events.Tap(ControlPlace(target.dialog, *button));
  return true;
}

bool Queue(const Target& target, const script::Check& check) {
  auto* box = dynamic_cast<Button*>(target.Reachable(check.id));
  if (!box || !box->IsCheckBox()) return false;
  if (box->Checked() != check.checked) target.events.Tap(ControlPlace(target.dialog, *box));
  return true;
}

// Taps the combo box open, then its entry.
bool QueueChoice(const Target& target, ComboBox& combo, int position) {
  if (!combo.Items().At(position)) return false;
  const Rect field = FieldPlace(target.dialog, ControlPlace(target.dialog, combo));
  const ListPlace list = ComboListPlace(target.screen, field, combo.Items().Count());
  const Rect entry = list.entries[static_cast<std::size_t>(position)];
  if (entry.bottom > target.screen.height) return false;  // a list longer than the screen: chosen as it is
  target.events.Tap(field);
  target.events.Tap(entry);
  return true;
}

bool Queue(const Target& target, const script::SelectAt& select) {
  auto* combo = dynamic_cast<ComboBox*>(target.Reachable(select.id));
  return combo && QueueChoice(target, *combo, select.position);
}

bool Queue(const Target& target, const script::SelectNamed& select) {
  auto* combo = dynamic_cast<ComboBox*>(target.Reachable(select.id));
  const auto text = Utf8ToUtf16(select.text);
  if (!combo || !text) return false;
  const auto& entries = combo->Items().All();
  const auto entry = std::find(entries.begin(), entries.end(), *text);
  return entry != entries.end() && QueueChoice(target, *combo, static_cast<int>(entry - entries.begin()));
}

bool Queue(const Target& target, const script::Tap& tap) {
  auto* list = dynamic_cast<ListView*>(target.Reachable(tap.id));
  const int count = list ? static_cast<int>(list->Rows().size()) : 0;
  if (!list || tap.row < 0 || tap.row >= count) return false;
  const bool report = (list->Style() & platform::kLvsTypeMask) == platform::kLvsReport;
  const ListViewPlace layout = PlaceListView(ControlPlace(target.dialog, *list), report, count);
  if (layout.visibleRows == 0) return false;
  // The user scrolls the row into view first.
  auto& view = target.backend.View();
  int top = ClampTop(view.ListTop(list->Handle()), count, layout.visibleRows);
  if (tap.row < top || tap.row >= top + layout.visibleRows) top = ClampTop(tap.row, count, layout.visibleRows);
  view.listTop[list->Handle().value] = top;
  target.events.Tap(RowPlace(layout, top, tap.row));
  return true;
}

int SdlKey(script::Key key) {
  switch (key) {
    case script::Key::Up: return SDLK_UP;
    case script::Key::Down: return SDLK_DOWN;
    case script::Key::Return: break;
  }
  return SDLK_RETURN;
}

bool Queue(const Target& target, const script::Press& press) {
  Window* control = target.Reachable(press.id);
  if (!dynamic_cast<ListView*>(control) && !dynamic_cast<ComboBox*>(control)) return false;
  target.backend.View().focus = control->Handle();
  target.events.Key(SdlKey(press.key));
  return true;
}

bool Queue(const Target& target, const script::PickDate& date) {
  auto* picker = dynamic_cast<DatePicker*>(target.Reachable(date.id));
  if (!picker || !IsCalendarDay(date.year, date.month, date.day)) return false;
  const auto& now = picker->Time();
  const int months = (date.year - now.year) * 12 + (date.month - now.month);
  if (std::abs(months) > kMaxMonthSteps) return false;
  target.events.Tap(FieldPlace(target.dialog, ControlPlace(target.dialog, *picker)));
  for (int i = 0; i < std::abs(months); ++i) target.events.Key(months < 0 ? SDLK_PAGEUP : SDLK_PAGEDOWN);
  // Each month step keeps the day, or takes the month's last when it is shorter.
  Day landedOn{now.year, now.month, now.day};
  for (int i = 0; i < std::abs(months); ++i) landedOn = AddMonths(landedOn, months < 0 ? -1 : 1);
  const int landed = landedOn.day;
  for (int i = 0; i < std::abs(date.day - landed); ++i) target.events.Key(date.day < landed ? SDLK_LEFT : SDLK_RIGHT);
  target.events.Key(SDLK_RETURN);
  return true;
}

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
    if (keys[i].popup || keys[i].command != command) continue;
    if (!keys[i].Pressable()) return false;
    target.events.Tap(SoftKeyPlace(target.screen, i, keys.size()));
    return true;
  }
  for (std::size_t i = 0; i < keys.size() && i < 2; ++i) {
    const auto* entries = keys[i].popup ? target.system.Menus().Entries(keys[i].popup) : nullptr;
    if (!entries) continue;
    const ListPlace menu = MenuPopupPlace(target.backend.Fonts(), target.screen, *entries, i, keys.size());
    for (std::size_t e = 0; e < entries->size(); ++e) {
      const MenuEntry& entry = (*entries)[e];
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
  for (int presses = 0; presses < 3 && at != wanted; ++presses) {
    target.events.Key(SDLK_F9);
    at = shapes.After(at);
  }
  return at == wanted;
}

bool QueueCommand(WindowSystem& system, SdlBackend& backend, const script::Command& command) {
  Dialog* dialog = system.ActiveDialog();
  if (!dialog) return false;
  const Target target{system, backend, *dialog, system.Screen(), UserEvents(backend)};
  return std::visit([&](const auto& each) { return Queue(target, each); }, command);
}

}  // namespace

std::optional<std::string> ScriptedWindow::NextLine(WindowSystem& system) {
  while (true) {
    auto taken = lines_.Next();
    switch (taken.kind) {
      case script::ScriptLines::Kind::Line: return std::move(taken.text);
      case script::ScriptLines::Kind::End: return std::nullopt;
      case script::ScriptLines::Kind::TooLong:
        ReportLineError(system, lines_.LineNumber(), "line too long");
        continue;
      case script::ScriptLines::Kind::NeedMore: break;
    }
    lines_.ReadFrom(scriptFd_);
  }
}

bool ScriptedWindow::Next(WindowSystem& system) {
  const auto line = NextLine(system);
  if (!line) return false;
  const int lineNumber = lines_.LineNumber();
  const script::LineRead read = script::ReadLine(*line);
  if (const auto* error = std::get_if<script::LineError>(&read)) ReportLineError(system, lineNumber, error->message);
  if (const auto* command = std::get_if<script::Command>(&read)) {
    if (!QueueCommand(system, backend_, *command)) ReportLineError(system, lineNumber, PerformCommand(system, *command));
  }
  return true;
}

}  // namespace host::ui::sdl
