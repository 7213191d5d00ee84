#include "host/ui/sdl/scripted_window.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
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
#include "host/ui/sdl/calendar_steps.h"
#include "host/ui/sdl/screen_geometry.h"
#include "host/ui/sdl/screen_input.h"
#include "host/ui/sdl/sdl_backend.h"

namespace host::ui::sdl {

namespace {

// A date further away than this is set as it is, not stepped to.
constexpr int kMaxMonthSteps = 240;

using platform::Rect;

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    const auto start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const auto end = std::min(line.find_first_of(" \t", start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

std::optional<int> Number(std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// The text of a type or append line: what follows the identifier and the one
// blank after it.
std::string_view LineText(std::string_view line, std::string_view idWord) {
  const std::size_t end = static_cast<std::size_t>(idWord.data() + idWord.size() - line.data());
  return end < line.size() ? line.substr(end + 1) : std::string_view();
}

// The active dialog's control `id` when the user can reach it now.
Window* Reachable(WindowSystem& system, int id) {
  const Dialog* dialog = system.ActiveDialog();
  if (!dialog) return nullptr;
  for (const auto child : dialog->Children()) {
    Window* control = system.Find(child);
    if (control && control->Id() == static_cast<uint16_t>(id))
      return control->Visible() && control->Enabled() ? control : nullptr;
  }
  return nullptr;
}

int CenterX(const Rect& r) { return (r.left + r.right) / 2; }
int CenterY(const Rect& r) { return (r.top + r.bottom) / 2; }

std::optional<ScreenSize> HeadlessShape(std::string_view word) {
  if (word == "portrait") return ScreenSize{240, 320};
  if (word == "landscape") return ScreenSize{320, 240};
  if (word == "square") return ScreenSize{240, 240};
  return std::nullopt;
}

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

}  // namespace

std::optional<std::string> ScriptedWindow::ReadLine(WindowSystem& system) {
  while (true) {
    auto taken = lines_.Next();
    switch (taken.kind) {
      case script::ScriptLines::Kind::Line: return std::move(taken.text);
      case script::ScriptLines::Kind::End: return std::nullopt;
      case script::ScriptLines::Kind::TooLong:
        system.Report("error", Json{{"line", lines_.LineNumber()}, {"message", "line too long"}});
        continue;
      case script::ScriptLines::Kind::NeedMore: break;
    }
    lines_.ReadFrom(scriptFd_);
  }
}

bool ScriptedWindow::Next(WindowSystem& system) {
  const auto line = ReadLine(system);
  if (!line) return false;
  if (!Translate(system, *line)) RunScriptLine(system, *line, lines_.LineNumber());
  return true;
}

void ScriptedWindow::PushTap(int x, int y) {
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

void ScriptedWindow::PushKey(int key, uint16_t modifiers) {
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

void ScriptedWindow::PushText(std::string_view utf8) {
  for (const auto character : Characters(utf8)) {
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    event.text.windowID = backend_.WindowId();
    character.copy(event.text.text, std::min(character.size(), sizeof event.text.text - 1));
    SDL_PushEvent(&event);
  }
}

bool ScriptedWindow::Translate(WindowSystem& system, std::string_view line) {
  const auto words = Words(line);
  if (words.size() < 2) return false;
  const std::string_view name = words[0];
  const bool takesText = name == "type" || name == "append";
  const std::size_t arguments = name == "command" || name == "click" || name == "rotate" ? 1 : 2;
  if (!takesText && words.size() != arguments + 1) return false;
  Dialog* dialog = system.ActiveDialog();
  if (!dialog) return false;
  const ScreenSize screen = system.Screen();

  if (name == "rotate") {
    const auto wanted = HeadlessShape(words[1]);
    const auto shapes = ScreenShapes::ForScreen(screen);
    if (!wanted || (*wanted != shapes.portrait && *wanted != shapes.landscape && *wanted != shapes.square))
      return false;
    ScreenSize at = screen;
    for (int presses = 0; presses < 3 && at != *wanted; ++presses) {
      PushKey(SDLK_F9);
      at = shapes.After(at);
    }
    return at == *wanted;
  }
  if (name == "command") {
    const auto command = Number(words[1]);
    if (!command) return false;
    if (*command == platform::kIdOk && dialog->HasDoneButton()) {
      const Rect done = DoneButtonPlace(screen);
      PushTap(CenterX(done), CenterY(done));
      return true;
    }
    auto* bar = system.FindAs<MenuBar>(dialog->MenuBar());
    if (!bar) return false;
    const auto& keys = bar->Keys();
    for (std::size_t i = 0; i < keys.size() && i < 2; ++i) {
      if (keys[i].popup || keys[i].command != *command) continue;
      if (!keys[i].Pressable()) return false;
      const Rect key = SoftKeyPlace(screen, i, keys.size());
      PushTap(CenterX(key), CenterY(key));
      return true;
    }
    for (std::size_t i = 0; i < keys.size() && i < 2; ++i) {
      const auto* entries = keys[i].popup ? system.Menus().Entries(keys[i].popup) : nullptr;
      if (!entries) continue;
      const ListPlace menu = MenuPopupPlace(backend_.Fonts(), screen, *entries, i, keys.size());
      for (std::size_t e = 0; e < entries->size(); ++e) {
        const MenuEntry& entry = (*entries)[e];
        if (entry.Separator() || entry.popup || entry.command != *command) continue;
        if (entry.Grayed()) return false;
        const Rect key = SoftKeyPlace(screen, i, keys.size());
        PushTap(CenterX(key), CenterY(key));
        PushTap(CenterX(menu.entries[e]), CenterY(menu.entries[e]));
        return true;
      }
    }
    return false;
  }

  const auto id = Number(words[1]);
  Window* control = id ? Reachable(system, *id) : nullptr;
  if (!control) return false;
  const Rect place = ControlPlace(*dialog, *control);

  if (takesText) {
    auto* edit = dynamic_cast<EditBox*>(control);
    const std::string_view text = LineText(line, words[1]);
    if (!edit || edit->ReadOnly() || edit->MultiLine() || text.empty() || !Utf8ToUtf16(text)) return false;
    PushTap(CenterX(place), CenterY(place));
    if (name == "type") {
      PushKey(SDLK_a, KMOD_LCTRL);
      PushKey(SDLK_DELETE);
    } else {
      PushKey(SDLK_END);
    }
    PushText(text);
    return true;
  }
  const auto value = Number(words[2]);
  if (name == "click") {
    if (!dynamic_cast<Button*>(control)) return false;
    PushTap(CenterX(place), CenterY(place));
    return true;
  }
  if (name == "check") {
    auto* box = dynamic_cast<Button*>(control);
    if (!box || !box->IsCheckBox() || !value || (*value != 0 && *value != 1)) return false;
    if (box->Checked() != (*value == 1)) PushTap(CenterX(place), CenterY(place));
    return true;
  }
  if (name == "select") {
    auto* combo = dynamic_cast<ComboBox*>(control);
    if (!combo || !value || !combo->Items().At(*value)) return false;
    const Rect field = FieldPlace(*dialog, place);
    const ListPlace list = ComboListPlace(screen, field, combo->Items().Count());
    const Rect entry = list.entries[static_cast<std::size_t>(*value)];
    if (entry.bottom > screen.height) return false;  // a list longer than the screen: chosen as it is
    PushTap(CenterX(field), CenterY(field));
    PushTap(CenterX(entry), CenterY(entry));
    return true;
  }
  if (name == "tap") {
    auto* list = dynamic_cast<ListView*>(control);
    const int count = list ? static_cast<int>(list->Rows().size()) : 0;
    if (!list || !value || *value < 0 || *value >= count) return false;
    const bool report = (list->Style() & platform::kLvsTypeMask) == platform::kLvsReport;
    const ListViewPlace layout = PlaceListView(place, report, count);
    if (layout.visibleRows == 0) return false;
    // The user scrolls the row into view first.
    auto& view = backend_.View();
    int top = ClampTop(view.ListTop(list->Handle()), count, layout.visibleRows);
    if (*value < top || *value >= top + layout.visibleRows) top = ClampTop(*value, count, layout.visibleRows);
    view.listTop[list->Handle().value] = top;
    const Rect row = RowPlace(layout, top, *value);
    PushTap(CenterX(row), CenterY(row));
    return true;
  }
  if (name == "key") {
    const bool takesKeys = dynamic_cast<ListView*>(control) || dynamic_cast<ComboBox*>(control);
    const int key = words[2] == "RETURN" ? SDLK_RETURN : words[2] == "UP" ? SDLK_UP : words[2] == "DOWN" ? SDLK_DOWN : 0;
    if (!takesKeys || key == 0) return false;
    backend_.View().focus = control->Handle();
    PushKey(key);
    return true;
  }
  if (name == "date") {
    auto* picker = dynamic_cast<DatePicker*>(control);
    const std::string_view day = words[2];
    if (!picker || day.size() != 10 || day[4] != '-' || day[7] != '-') return false;
    const auto year = Number(day.substr(0, 4));
    const auto month = Number(day.substr(5, 2));
    const auto date = Number(day.substr(8, 2));
    if (!year || !month || !date || !IsCalendarDay(*year, *month, *date)) return false;
    const auto& now = picker->Time();
    const int months = (*year - now.year) * 12 + (*month - now.month);
    if (std::abs(months) > kMaxMonthSteps) return false;
    const Rect field = FieldPlace(*dialog, place);
    PushTap(CenterX(field), CenterY(field));
    for (int i = 0; i < std::abs(months); ++i) PushKey(months < 0 ? SDLK_PAGEUP : SDLK_PAGEDOWN);
    // Each month step keeps the day, or takes the month's last when it is shorter.
    Day landedOn{now.year, now.month, now.day};
    for (int i = 0; i < std::abs(months); ++i) landedOn = AddMonths(landedOn, months < 0 ? -1 : 1);
    const int landed = landedOn.day;
    for (int i = 0; i < std::abs(*date - landed); ++i) PushKey(*date < landed ? SDLK_LEFT : SDLK_RIGHT);
    PushKey(SDLK_RETURN);
    return true;
  }
  return false;
}

}  // namespace host::ui::sdl
