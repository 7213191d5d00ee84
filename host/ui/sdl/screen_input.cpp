#include "host/ui/sdl/screen_input.h"

#include <algorithm>

#include "base/text.h"
#include "host/ui/controls/button.h"
#include "host/ui/controls/combo_box.h"
#include "host/ui/controls/date_picker.h"
#include "host/ui/controls/edit_box.h"
#include "host/ui/controls/list_box.h"
#include "host/ui/controls/list_view.h"
#include "host/ui/dialog.h"
#include "host/ui/menu_bar.h"
#include "host/ui/sdl/calendar_steps.h"
#include "host/ui/sdl/control_painter.h"
#include "host/ui/sdl/focus.h"
#include "host/ui/sdl/screen_geometry.h"
#include "host/ui/user_input.h"

namespace host::ui::sdl {

namespace {

using platform::Rect;

int EntryAt(const ListPlace& place, int x, int y) {
  for (std::size_t i = 0; i < place.entries.size(); ++i) {
    if (Contains(place.entries[i], x, y)) return static_cast<int>(i);
  }
  return -1;
}

MenuBar* ActiveMenuBar(WindowSystem& system) {
  const Dialog* dialog = system.ActiveDialog();
  return dialog ? system.FindAs<MenuBar>(dialog->MenuBar()) : nullptr;
}

// The drop-down key of the bar and its place among the keys.
const SoftKey* DropDownKey(const MenuBar& bar, std::size_t& index) {
  for (std::size_t i = 0; i < bar.Keys().size(); ++i) {
    if (bar.Keys()[i].popup) {
      index = i;
      return &bar.Keys()[i];
    }
  }
  return nullptr;
}

// The place a tap reaches a control at: a combo box or date picker only by its field.
Rect HitPlace(const Dialog& dialog, const Window& control) {
  const Rect place = ControlPlace(dialog, control);
  if (dynamic_cast<const ComboBox*>(&control) || dynamic_cast<const DatePicker*>(&control))
    return FieldPlace(dialog, place);
  return place;
}

// The caret position nearest to `x` in a single-line edit box.
std::size_t CaretAt(const FontSet& fonts, const EditBox& edit, const Rect& place, int x, bool focused) {
  const std::u16string& text = edit.Text();
  const int innerLeft = place.left + 3;
  const int innerWidth = place.right - place.left - 6;
  const int shift = focused ? EditShift(fonts, text, edit.SelectionEnd(), innerWidth) : 0;
  const int wanted = x - innerLeft + shift;
  int previous = 0;
  for (std::size_t i = 1; i <= text.size(); ++i) {
    const int width = fonts.Width(Utf16ToUtf8(std::u16string_view(text).substr(0, i)), FontStyle::Normal);
    if (width >= wanted) return wanted - previous < width - wanted ? i - 1 : i;
    previous = width;
  }
  return text.size();
}

// The caret one character before or after `at`: a pair of surrogates is one character.
std::size_t CharacterBefore(std::u16string_view text, std::size_t at) {
  if (at == 0) return 0;
  const bool pair = at >= 2 && text[at - 1] >= 0xDC00 && text[at - 1] <= 0xDFFF && text[at - 2] >= 0xD800 &&
                    text[at - 2] <= 0xDBFF;
  return at - (pair ? 2 : 1);
}
std::size_t CharacterAfter(std::u16string_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  const bool pair = at + 1 < text.size() && text[at] >= 0xD800 && text[at] <= 0xDBFF && text[at + 1] >= 0xDC00 &&
                    text[at + 1] <= 0xDFFF;
  return at + (pair ? 2 : 1);
}

void SetSelection(WindowSystem& system, const Window& edit, std::size_t start, std::size_t end) {
  system.Send(edit.Handle(), platform::kEmSetSel, static_cast<platform::WParam>(start),
              static_cast<platform::LParam>(end));
}

}  // namespace

ScreenShapes ScreenShapes::ForScreen(ScreenSize screen) {
  const int shortSide = std::min(screen.width, screen.height);
  const int longSide = std::max(screen.width, screen.height);
  if (shortSide == longSide) return {};  // a square device turns through the standard shapes
  return {{shortSide, longSide}, {longSide, shortSide}, {shortSide, shortSide}};
}

ScreenSize ScreenShapes::After(ScreenSize now) const {
  if (now == portrait) return landscape;
  if (now == landscape) return square;
  return portrait;
}

// ---- Taps

void ScreenInput::Tap(int x, int y) {
  const ScreenSize screen = system_.Screen();
  if (view_.messageBox) {
    const auto place = PlaceMessageBox(fonts_, screen, Utf16ToUtf8(view_.messageBox->text));
    if (Contains(place.okButton, x, y)) DismissMessageBox();
    return;
  }
  if (view_.program) {
    if (Contains(DoneButtonPlace(screen), x, y)) view_.program.reset();
    return;
  }
  if (view_.popup != Popup::None) {
    TapPopup(x, y);
    return;
  }
  Dialog* dialog = system_.ActiveDialog();
  if (!dialog) return;
  if (Contains(TitleBarPlace(screen), x, y)) {
    if (dialog->HasDoneButton() && Contains(DoneButtonPlace(screen), x, y)) SendCommand(system_, platform::kIdOk);
    return;
  }
  if (dialog->MenuBar() && Contains(MenuBarPlace(screen), x, y)) {
    if (auto* bar = ActiveMenuBar(system_)) {
      for (std::size_t i = 0; i < bar->Keys().size() && i < 2; ++i) {
        if (Contains(SoftKeyPlace(screen, i, bar->Keys().size()), x, y)) PressSoftKey(i);
      }
    }
    return;
  }
  // The frontmost control under the tap: the last one made.
  const auto& children = dialog->Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Window* control = system_.Find(*it);
    if (!control || !control->Visible()) continue;
    const Rect place = HitPlace(*dialog, *control);
    if (!Contains(place, x, y)) continue;
    if (control->KindName() == "static") continue;  // labels let taps through
    TapControl(*control, place, x, y);
    return;
  }
}

void ScreenInput::PressSoftKey(std::size_t index) {
  auto* bar = ActiveMenuBar(system_);
  if (!bar || index >= bar->Keys().size()) return;
  const SoftKey& key = bar->Keys()[index];
  if (key.popup) {
    view_.ClosePopup();
    view_.popup = Popup::Menu;
    return;
  }
  SendCommand(system_, key.command);  // a disabled key does nothing
}

void ScreenInput::TapPopup(int x, int y) {
  const ScreenSize screen = system_.Screen();
  const Popup popup = view_.popup;
  const auto owner = view_.popupOwner;
  Dialog* dialog = system_.ActiveDialog();
  view_.ClosePopup();
  if (popup == Popup::Menu) {
    auto* bar = ActiveMenuBar(system_);
    std::size_t key = 0;
    const SoftKey* dropDown = bar ? DropDownKey(*bar, key) : nullptr;
    const auto* entries = dropDown ? system_.Menus().Entries(dropDown->popup) : nullptr;
    if (!entries) return;
    const int at = EntryAt(MenuPopupPlace(fonts_, screen, *entries, key, bar->Keys().size()), x, y);
    if (at < 0) return;
    const MenuEntry& entry = (*entries)[static_cast<std::size_t>(at)];
    if (entry.Separator() || entry.Grayed() || entry.popup) {
      view_.popup = Popup::Menu;  // a tap on nothing to choose keeps the menu open
      return;
    }
    SendCommand(system_, entry.command);
  } else if (popup == Popup::ComboList) {
    auto* combo = system_.FindAs<ComboBox>(owner);
    if (!combo || !dialog) return;
    const Rect field = FieldPlace(*dialog, ControlPlace(*dialog, *combo));
    const int at = EntryAt(ComboListPlace(screen, field, combo->Items().Count()), x, y);
    if (at >= 0) SelectEntry(system_, combo->Id(), at);
  } else if (popup == Popup::MonthView) {
    auto* picker = system_.FindAs<DatePicker>(owner);
    if (!picker || !dialog) return;
    const MonthViewPlace place = PlaceMonthView(screen, FieldPlace(*dialog, ControlPlace(*dialog, *picker)));
    if (!Contains(place.frame, x, y)) return;
    // Taps inside the month view keep it open, but for the one on a day.
    view_.popup = Popup::MonthView;
    view_.popupOwner = owner;
    const Day shown{view_.viewYear, view_.viewMonth, view_.viewDay};
    if (Contains(place.previous, x, y) || Contains(place.next, x, y)) {
      const Day moved = AddMonths(shown, Contains(place.previous, x, y) ? -1 : 1);
      view_.viewYear = moved.year;
      view_.viewMonth = moved.month;
      view_.viewDay = moved.day;
      return;
    }
    const int first = DayOfWeek(shown.year, shown.month, 1);
    for (int day = 1; day <= DaysInMonth(shown.year, shown.month); ++day) {
      if (!Contains(DayCellPlace(place, first + day - 1), x, y)) continue;
      view_.ClosePopup();
      SetDate(system_, picker->Id(), shown.year, shown.month, day);
      return;
    }
  } else if (popup == Popup::WindowMenu) {
    const int at = EntryAt(WindowMenuPlace(fonts_, screen, view_.menuX, view_.menuY, WindowMenuEntries()), x, y);
    if (at == kWindowMenuPortrait) Rotate(shapes_.portrait);
    if (at == kWindowMenuLandscape) Rotate(shapes_.landscape);
    if (at == kWindowMenuSquare) Rotate(shapes_.square);
    if (at == kWindowMenuRotate) Rotate(shapes_.After(screen));
  }
}

void ScreenInput::TapControl(Window& control, const Rect& place, int x, int y) {
  if (TakesFocus(control)) view_.focus = control.Handle();
  if (!control.Enabled()) return;
  const int id = control.Id();
  if (dynamic_cast<Button*>(&control)) {
    Click(system_, id);
  } else if (auto* edit = dynamic_cast<EditBox*>(&control)) {
    if (edit->MultiLine()) return;
    const std::size_t caret = CaretAt(fonts_, *edit, place, x, true);
    SetSelection(system_, *edit, caret, caret);
  } else if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
    view_.popup = Popup::ComboList;
    view_.popupOwner = combo->Handle();
    view_.highlighted = -1;
  } else if (auto* list = dynamic_cast<ListBox*>(&control)) {
    const ListViewPlace rows = PlaceListView(place, false, list->Items().Count());
    const int top = ClampTop(view_.ListTop(list->Handle()), list->Items().Count(), rows.visibleRows);
    for (int i = top; i < list->Items().Count(); ++i) {
      if (Contains(RowPlace(rows, top, i), x, y)) SelectEntry(system_, id, i);
    }
  } else if (auto* listView = dynamic_cast<ListView*>(&control)) {
    const bool report = (listView->Style() & platform::kLvsTypeMask) == platform::kLvsReport;
    const int count = static_cast<int>(listView->Rows().size());
    const ListViewPlace layout = PlaceListView(place, report, count);
    if (Contains(layout.header, x, y)) return;
    const int top = ClampTop(view_.ListTop(listView->Handle()), count, layout.visibleRows);
    if (Contains(layout.scrollBar, x, y)) {
      const int middle = (layout.scrollBar.top + layout.scrollBar.bottom) / 2;
      const int page = std::max(1, layout.visibleRows - 1);
      view_.listTop[listView->Handle().value] = ClampTop(top + (y < middle ? -page : page), count, layout.visibleRows);
      return;
    }
    for (int i = top; i < count; ++i) {
      if (Contains(RowPlace(layout, top, i), x, y)) {
        TapRow(system_, id, i);
        return;
      }
    }
    Click(system_, id);  // a tap where no row is
  } else if (auto* picker = dynamic_cast<DatePicker*>(&control)) {
    OpenMonthView(*picker);
  }
}

void ScreenInput::OpenWindowMenu(int x, int y) {
  if (view_.messageBox) return;
  view_.ClosePopup();
  view_.popup = Popup::WindowMenu;
  view_.menuX = x;
  view_.menuY = y;
}

void ScreenInput::OpenMonthView(Window& picker) {
  const auto& time = static_cast<DatePicker&>(picker).Time();
  view_.ClosePopup();
  view_.popup = Popup::MonthView;
  view_.popupOwner = picker.Handle();
  view_.viewYear = time.year;
  view_.viewMonth = time.month;
  view_.viewDay = time.day;
}

void ScreenInput::Rotate(ScreenSize screen) {
  view_.ClosePopup();
  system_.Rotate(screen);
}

// ---- Keys

void ScreenInput::Key(SDL_Keycode key, uint16_t modifiers) {
  if (view_.messageBox) {
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE || key == SDLK_SPACE) DismissMessageBox();
    return;
  }
  if (view_.program) {
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) view_.program.reset();
    return;
  }
  if (key == SDLK_F9) {
    Rotate(shapes_.After(system_.Screen()));
    return;
  }
  if (view_.popup != Popup::None) {
    PopupKey(key);
    return;
  }
  if (key == SDLK_F1 || key == SDLK_F2) {
    PressSoftKey(key == SDLK_F1 ? 0 : 1);
    return;
  }
  if (key == SDLK_TAB) {
    view_.focus = NextFocus(system_, view_, (modifiers & KMOD_SHIFT) == 0);
    return;
  }
  if (Window* focused = FocusedControl(system_, view_)) ControlKey(*focused, key, modifiers);
}

void ScreenInput::PopupKey(SDL_Keycode key) {
  if (key == SDLK_ESCAPE) {
    view_.ClosePopup();
    return;
  }
  if (view_.popup == Popup::MonthView) {
    Day day{view_.viewYear, view_.viewMonth, view_.viewDay};
    if (key == SDLK_LEFT) day = AddDays(day, -1);
    if (key == SDLK_RIGHT) day = AddDays(day, 1);
    if (key == SDLK_UP) day = AddDays(day, -7);
    if (key == SDLK_DOWN) day = AddDays(day, 7);
    if (key == SDLK_PAGEUP) day = AddMonths(day, -1);
    if (key == SDLK_PAGEDOWN) day = AddMonths(day, 1);
    view_.viewYear = day.year;
    view_.viewMonth = day.month;
    view_.viewDay = day.day;
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE) {
      auto* picker = system_.FindAs<DatePicker>(view_.popupOwner);
      view_.ClosePopup();
      if (picker) SetDate(system_, picker->Id(), day.year, day.month, day.day);
    }
    return;
  }
  // A list of entries: Up and Down move over the ones that can be chosen.
  std::vector<bool> choosable;
  int selected = -1;
  if (view_.popup == Popup::Menu) {
    auto* bar = ActiveMenuBar(system_);
    std::size_t index = 0;
    const SoftKey* dropDown = bar ? DropDownKey(*bar, index) : nullptr;
    if (const auto* entries = dropDown ? system_.Menus().Entries(dropDown->popup) : nullptr) {
      for (const auto& entry : *entries) choosable.push_back(!entry.Separator() && !entry.Grayed() && !entry.popup);
    }
  } else if (view_.popup == Popup::ComboList) {
    if (auto* combo = system_.FindAs<ComboBox>(view_.popupOwner)) {
      choosable.assign(static_cast<std::size_t>(combo->Items().Count()), true);
      selected = combo->Items().Selected();
    }
  } else if (view_.popup == Popup::WindowMenu) {
    for (const auto& entry : WindowMenuEntries()) choosable.push_back(!entry.empty());
  }
  const int count = static_cast<int>(choosable.size());
  if (key == SDLK_UP || key == SDLK_DOWN) {
    const int step = key == SDLK_UP ? -1 : 1;
    int at = view_.highlighted >= 0 ? view_.highlighted : selected;
    for (int tries = 0; tries < count; ++tries) {
      at = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
      if (choosable[static_cast<std::size_t>(at)]) {
        view_.highlighted = at;
        break;
      }
    }
    return;
  }
  if (key != SDLK_RETURN && key != SDLK_KP_ENTER && key != SDLK_SPACE) return;
  const int chosen = view_.highlighted >= 0 ? view_.highlighted : selected;
  if (chosen < 0 || chosen >= count || !choosable[static_cast<std::size_t>(chosen)]) {
    view_.ClosePopup();
    return;
  }
  const Popup popup = view_.popup;
  const auto owner = view_.popupOwner;
  view_.ClosePopup();
  if (popup == Popup::Menu) {
    auto* bar = ActiveMenuBar(system_);
    std::size_t index = 0;
    const SoftKey* dropDown = bar ? DropDownKey(*bar, index) : nullptr;
    if (const auto* entries = dropDown ? system_.Menus().Entries(dropDown->popup) : nullptr)
      SendCommand(system_, (*entries)[static_cast<std::size_t>(chosen)].command);
  } else if (popup == Popup::ComboList) {
    if (auto* combo = system_.FindAs<ComboBox>(owner)) SelectEntry(system_, combo->Id(), chosen);
  } else if (popup == Popup::WindowMenu) {
    const ScreenSize shapes[] = {shapes_.portrait, shapes_.landscape, shapes_.square};
    Rotate(chosen == kWindowMenuRotate ? shapes_.After(system_.Screen()) : shapes[std::min(chosen, 2)]);
  }
}

void ScreenInput::ControlKey(Window& control, SDL_Keycode key, uint16_t modifiers) {
  const int id = control.Id();
  const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
  if (dynamic_cast<EditBox*>(&control)) {
    EditKey(control, key, modifiers);
  } else if (dynamic_cast<Button*>(&control)) {
    if (enter || key == SDLK_SPACE) Click(system_, id);
  } else if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
    if (key == SDLK_UP) PressKey(system_, id, platform::kVkUp);
    if (key == SDLK_DOWN && (modifiers & KMOD_ALT) == 0) PressKey(system_, id, platform::kVkDown);
    if (enter || key == SDLK_F4 || key == SDLK_SPACE || (key == SDLK_DOWN && (modifiers & KMOD_ALT) != 0)) {
      view_.popup = Popup::ComboList;
      view_.popupOwner = combo->Handle();
      view_.highlighted = combo->Items().Selected();
    }
  } else if (auto* list = dynamic_cast<ListBox*>(&control)) {
    const int step = key == SDLK_UP ? -1 : key == SDLK_DOWN ? 1 : 0;
    if (step != 0 && list->Items().At(list->Items().Selected() + step))
      SelectEntry(system_, id, list->Items().Selected() + step);
  } else if (dynamic_cast<ListView*>(&control)) {
    const auto handle = control.Handle();
    const uint16_t virtualKey = enter ? platform::kVkReturn : key == SDLK_UP ? platform::kVkUp
                                : key == SDLK_DOWN                           ? platform::kVkDown
                                                                             : 0;
    if (virtualKey == 0) return;
    PressKey(system_, id, virtualKey);
    if (auto* still = system_.FindAs<ListView>(handle)) ShowRow(*still, still->Mark());
  } else if (dynamic_cast<DatePicker*>(&control)) {
    if (key == SDLK_UP) StepDate(control, -1, 0);
    if (key == SDLK_DOWN) StepDate(control, 1, 0);
    if (key == SDLK_PAGEUP) StepDate(control, 0, -1);
    if (key == SDLK_PAGEDOWN) StepDate(control, 0, 1);
    if (enter || key == SDLK_SPACE || key == SDLK_F4) OpenMonthView(control);
  }
}

void ScreenInput::StepDate(Window& picker, int days, int months) {
  const auto& time = static_cast<DatePicker&>(picker).Time();
  Day day{time.year, time.month, time.day};
  day = months != 0 ? AddMonths(day, months) : AddDays(day, days);
  if (day == Day{time.year, time.month, time.day}) return;
  SetDate(system_, picker.Id(), day.year, day.month, day.day);
}

void ScreenInput::ShowRow(Window& list, int row) {
  const Dialog* dialog = system_.ActiveDialog();
  auto* view = dynamic_cast<ListView*>(&list);
  if (!dialog || !view || row < 0) return;
  const bool report = (view->Style() & platform::kLvsTypeMask) == platform::kLvsReport;
  const int count = static_cast<int>(view->Rows().size());
  const ListViewPlace layout = PlaceListView(ControlPlace(*dialog, list), report, count);
  int top = ClampTop(view_.ListTop(list.Handle()), count, layout.visibleRows);
  if (row < top) top = row;
  if (row >= top + layout.visibleRows) top = row - layout.visibleRows + 1;
  view_.listTop[list.Handle().value] = ClampTop(top, count, layout.visibleRows);
}

void ScreenInput::EditKey(Window& control, SDL_Keycode key, uint16_t modifiers) {
  auto& edit = static_cast<EditBox&>(control);
  const std::u16string text = edit.Text();
  const std::size_t start = std::min(edit.SelectionStart(), text.size());
  const std::size_t end = std::min(edit.SelectionEnd(), text.size());
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  const bool control_ = (modifiers & KMOD_CTRL) != 0;
  if (control_ && key == SDLK_a) {
    SetSelection(system_, edit, 0, text.size());
    return;
  }
  // With Shift the selection grows: Left and Home at its start, Right and End at its end.
  if (shift && (key == SDLK_LEFT || key == SDLK_HOME)) {
    SetSelection(system_, edit, key == SDLK_HOME ? 0 : CharacterBefore(text, start), end);
    return;
  }
  if (shift && (key == SDLK_RIGHT || key == SDLK_END)) {
    SetSelection(system_, edit, start, key == SDLK_END ? text.size() : CharacterAfter(text, end));
    return;
  }
  std::optional<std::size_t> caret;
  if (key == SDLK_LEFT) caret = start != end ? start : CharacterBefore(text, end);
  if (key == SDLK_RIGHT) caret = start != end ? end : CharacterAfter(text, end);
  if (key == SDLK_HOME) caret = 0;
  if (key == SDLK_END) caret = text.size();
  if (caret) {
    SetSelection(system_, edit, *caret, *caret);
    return;
  }
  if (key != SDLK_BACKSPACE && key != SDLK_DELETE) return;
  if (edit.ReadOnly() || !edit.Enabled()) return;
  std::size_t from = start;
  std::size_t to = end;
  if (from == to) {
    if (key == SDLK_BACKSPACE) from = CharacterBefore(text, from);
    if (key == SDLK_DELETE) to = CharacterAfter(text, to);
  }
  if (from == to) return;
  std::u16string changed = text;
  changed.erase(from, to - from);
  system_.SetSip(true);  // typing needs the input panel, as for every typed change
  const auto handle = edit.Handle();
  edit.ReplaceAll(changed);
  if (auto* still = system_.FindAs<EditBox>(handle)) SetSelection(system_, *still, from, from);
}

void ScreenInput::Text(std::string_view utf8) {
  if (view_.messageBox || view_.program || view_.popup != Popup::None) return;
  Window* focused = FocusedControl(system_, view_);
  auto* edit = dynamic_cast<EditBox*>(focused);
  if (!edit || edit->ReadOnly() || !edit->Enabled()) return;
  const auto units = Utf8ToUtf16(utf8);
  if (!units) return;
  const auto handle = edit->Handle();
  system_.SetSip(true);
  for (const char16_t unit : *units) {
    // The dialog may react to each character; the box stays while it is open.
    auto* box = system_.FindAs<EditBox>(handle);
    if (!box) break;
    box->TypeCharacter(unit);
  }
}

void ScreenInput::Scroll(int x, int y, int rows) {
  Dialog* dialog = system_.ActiveDialog();
  if (!dialog || view_.popup != Popup::None || view_.messageBox || view_.program) return;
  for (const auto child : dialog->Children()) {
    Window* control = system_.Find(child);
    if (!control || !control->Visible() || !Contains(ControlPlace(*dialog, *control), x, y)) continue;
    int count = 0;
    int visible = 1;
    const Rect place = ControlPlace(*dialog, *control);
    if (auto* list = dynamic_cast<ListView*>(control)) {
      count = static_cast<int>(list->Rows().size());
      visible = PlaceListView(place, (list->Style() & platform::kLvsTypeMask) == platform::kLvsReport, count).visibleRows;
    } else if (auto* box = dynamic_cast<ListBox*>(control)) {
      count = box->Items().Count();
      visible = PlaceListView(place, false, count).visibleRows;
    } else if (auto* edit = dynamic_cast<EditBox*>(control); edit && edit->MultiLine()) {
      count = static_cast<int>(WrapText(fonts_, Utf16ToUtf8(edit->Text()), place.right - place.left - 6,
                                        FontStyle::Normal).size());
      visible = std::max(1, (place.bottom - place.top - 2) / fonts_.LineHeight(FontStyle::Normal));
    } else {
      continue;
    }
    auto& top = view_.listTop[control->Handle().value];
    top = ClampTop(ClampTop(top, count, visible) + rows, count, visible);
    return;
  }
}

}  // namespace host::ui::sdl
