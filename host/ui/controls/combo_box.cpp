#include "host/ui/controls/combo_box.h"

#include <algorithm>

#include "base/text.h"
#include "host/ui/controls/drop_field.h"
#include "host/ui/controls/popup_list.h"
#include "host/ui/user_input.h"

namespace host::ui {

namespace {

constexpr ItemMessages kComboMessages{
    platform::kCbAddString, platform::kCbInsertString, platform::kCbDeleteString, platform::kCbResetContent,
    platform::kCbGetCount,  platform::kCbGetCurSel,    platform::kCbSetCurSel,    platform::kCbGetLbTextLen,
    platform::kCbGetLbText, platform::kCbErr,
};

}  // namespace

ComboBox::ComboBox(WindowSystem& system) : ItemList(system, u"ComboBox", kComboMessages) {}

platform::LResult ComboBox::HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  switch (message) {
    case platform::kWmSetText:
      return 0;  // a drop-down list has no text of its own
    case platform::kWmGetText: {
      const auto* item = Items().At(Items().Selected());
      // The text of the control is that of the selected entry, or empty when nothing is selected.
      return CopyText(item ? *item : std::u16string(), platform::ParamPointer<char16_t>(lParam),
                      static_cast<int>(wParam));
    }
    default:
      return ItemList::HandleMessage(message, wParam, lParam);
  }
}

void ComboBox::NotifySelectionChange() { NotifyCommand(platform::kCbnSelChange); }

// Up and Down pick the entry before or after; other keys do nothing.
bool ComboBox::UserKeyDown(uint16_t virtualKey) {
  const int step = virtualKey == platform::kVkUp ? -1 : virtualKey == platform::kVkDown ? 1 : 0;
  const int next = Items().Selected() + step;
  // The lookup stops the step at both ends of the list, so the selection does not wrap and no
  // change is made there.
  if (step != 0 && Items().At(next)) UserSelect(next);
  return true;
}

// ---- On the screen

void ComboBox::Paint(Painter& painter, const ControlLook& look) const {
  const auto* item = Items().At(Items().Selected());
  PaintDropField(painter, look.field, item ? Utf16ToUtf8(*item) : std::string(), Enabled(), look.focused);
}

void ComboBox::PaintPopup(Painter& painter, const PopupLook& look) const {
  std::vector<std::string> texts;
  // An empty entry would read as a separator: it shows as a blank.
  for (const auto& item : Items().All()) texts.push_back(item.empty() ? std::string(" ") : Utf16ToUtf8(item));
  const std::vector<bool> grayed(texts.size(), false);
  PaintEntries(painter, ComboListPlace(look.screen, look.field, Items().Count()), texts, grayed, look.view.highlighted,
               Items().Selected());
}

void ComboBox::OnTap(int /*x*/, int /*y*/, ControlScreen& screen) {
  screen.OpenPopup(*this, PopupKind::EntryList, PopupView{});
}

void ComboBox::OnKey(const KeyPress& key, ControlScreen& screen) {
  if (key.key == Key::Up) PressKey(System(), Id(), platform::kVkUp);
  // Alt+Down is kept out here because it opens the list below instead of moving the selection.
  if (key.key == Key::Down && !key.alt) PressKey(System(), Id(), platform::kVkDown);
  if (key.key == Key::Return || key.key == Key::F4 || key.key == Key::Space || (key.key == Key::Down && key.alt)) {
    PopupView view;
    // Opened by key, the list starts with its highlight on the current selection, so arrow keys
    // continue from there.
    view.highlighted = Items().Selected();
    screen.OpenPopup(*this, PopupKind::EntryList, view);
  }
}

void ComboBox::OnPopupTap(int x, int y, ControlScreen& screen) {
  // A negative result means the tap hit no entry. The screen has already closed the popup, so such
  // a tap simply dismisses the list and keeps the selection.
  const int at = EntryAt(ComboListPlace(screen.Size(), screen.Field(*this), Items().Count()), x, y);
  if (at >= 0) SelectEntry(System(), Id(), at);
}

void ComboBox::OnPopupKey(const KeyPress& key, ControlScreen& screen) {
  const std::vector<bool> choosable(static_cast<std::size_t>(Items().Count()), true);
  // Each entry can be chosen, unlike in a list with disabled items or separators. The outcome
  // tells closing without a choice from choosing; other outcomes leave the popup open.
  const ListKeyOutcome outcome = ListPopupKey(key.key, choosable, screen.Popup().highlighted, Items().Selected());
  if (outcome.what == ListKeyOutcome::What::Closed) screen.ClosePopup();
  if (outcome.what != ListKeyOutcome::What::Chosen) return;
  screen.ClosePopup();
  SelectEntry(System(), Id(), outcome.entry);
}

std::optional<Gestures> ComboBox::GesturesFor(const UserAction& action, ControlScreen& screen) {
  if (std::holds_alternative<KeyAction>(action)) return Gestures{KeyPress{std::get<KeyAction>(action).key}};
  // Stays -1 for actions that are neither kind of selection, so the entry check below turns them
  // away.
  int position = -1;
  if (const auto* select = std::get_if<SelectAction>(&action)) position = select->entry;
  if (const auto* select = std::get_if<SelectTextAction>(&action)) {
    const auto text = Utf8ToUtf16(select->utf8);
    const auto& entries = Items().All();
    // Matches the whole text exactly, and the first of several equal entries wins. Text that
    // cannot be converted to UTF-16 counts as not found.
    const auto found = text ? std::find(entries.begin(), entries.end(), *text) : entries.end();
    if (found == entries.end()) return std::nullopt;
    position = static_cast<int>(found - entries.begin());
  }
  if (!Items().At(position)) return std::nullopt;
  // The field opens the list, then the entry is tapped.
  const platform::Rect field = screen.Field(*this);
  const ListPlace list = ComboListPlace(screen.Size(), field, Items().Count());
  const platform::Rect entry = list.entries[static_cast<std::size_t>(position)];
  if (entry.bottom > screen.Size().height) return std::nullopt;  // a list longer than the screen: chosen as it is
  return Gestures{TapAt(field), TapAt(entry)};
}

}  // namespace host::ui
