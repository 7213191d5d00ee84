/*
 * Carries out a user's actions on the active dialog and answers an error text or nothing. An
 * action on a control first goes through Reach, which finds it by identifier and checks its kind
 * and, unless told otherwise, that it is visible and enabled, so a refused action has not touched
 * the control. Text goes through ReachEditable, which adds the read-only check and brings up the
 * input panel. Commands and the close skip this and are sent to the dialog as messages. Controls
 * are looked up afresh for each action, as handling one may change or close the dialog.
 */
#include "host/ui/user_input.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/text.h"
#include "host/ui/controls/button.h"
#include "host/ui/controls/date_picker.h"
#include "host/ui/controls/edit_box.h"
#include "host/ui/controls/list_view.h"
#include "host/ui/controls/text_items.h"
#include "host/ui/dialog.h"
#include "host/ui/menu_bar.h"

namespace host::ui {

namespace {

std::string Name(int id) { return "control " + std::to_string(id); }

// "a checkbox", "an edit".
std::string WithArticle(std::string_view noun) {
  const bool vowel = !noun.empty() && std::string_view("aeiou").find(noun[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(noun);
}

// The active dialog's control `id`, or the reason the user cannot reach it.
template <typename Control>
Control* Reach(WindowSystem& system, int id, const char* kind, std::string& error, bool needsInput = true) {
  Dialog* dialog = system.ActiveDialog();
  if (!dialog) {
    error = "no dialog is open";
    return nullptr;
  }
  Window* found = nullptr;
  for (const auto child : dialog->Children()) {
    Window* window = system.Find(child);
    // Identifiers are compared as 16 bits, so an id of -1 finds a control numbered 65535. Of
    // several controls with the same identifier the first child wins, and a child handle that
    // finds no window is passed over.
    if (window && window->Id() == static_cast<uint16_t>(id)) {
      found = window;
      break;
    }
  }
  if (!found) {
    error = "no " + Name(id) + " in dialog " + std::to_string(dialog->TemplateId());
    return nullptr;
  }
  Control* control = nullptr;
  // Asking for a plain Window accepts a control of whatever kind; such callers test what it can do
  // afterwards, through AsControl.
  if constexpr (std::is_same_v<Control, Window>) {
    control = found;
  } else {
    control = ControlOf<Control>(found);
  }
  // The kind is tested before visibility and state, so a hidden control of the wrong kind is
  // reported as the wrong kind.
  if (!control) {
    error = Name(id) + " is " + WithArticle(found->KindName()) + ", not " + WithArticle(kind);
    return nullptr;
  }
  if (needsInput && !found->Visible()) {
    error = Name(id) + " is hidden";
    return nullptr;
  }
  if (needsInput && !found->Enabled()) {
    error = Name(id) + " is disabled";
    return nullptr;
  }
  return control;
}

EditBox* ReachEditable(WindowSystem& system, int id, std::string& error) {
  auto* edit = Reach<EditBox>(system, id, "edit", error);
  // A null `edit` passes through to the return with the error that Reach has set.
  if (edit && edit->ReadOnly()) {
    error = Name(id) + " is read-only";
    return nullptr;
  }
  // Typing needs the input panel; the user brings it up.
  if (edit) system.SetSip(true);
  return edit;
}

}  // namespace

InputError TypeText(WindowSystem& system, int id, std::u16string_view text) {
  std::string error;
  auto* edit = ReachEditable(system, id, error);
  if (!edit) return error;
  edit->ReplaceAll(text);
  return std::nullopt;
}

InputError AppendText(WindowSystem& system, int id, std::u16string_view text) {
  std::string error;
  auto* edit = ReachEditable(system, id, error);
  if (!edit) return error;
  const auto handle = edit->Handle();
  for (const char16_t character : text) {
    // The dialog may react to each character; the box stays while it is open.
    auto* box = ControlOf<EditBox>(system.Find(handle));
    // A box that went away partway ends the typing, and the action still counts as done. Looking
    // it up by handle each time avoids using a pointer to a destroyed control.
    if (!box) break;
    // Repeated for each character, because the dialog's reaction to the last one may have moved
    // the caret.
    box->MoveCaretToEnd();
    box->TypeCharacter(character);
  }
  return std::nullopt;
}

InputError Click(WindowSystem& system, int id) {
  std::string error;
  auto* window = Reach<Window>(system, id, "control", error);
  if (!window) return error;
  Control* control = window->AsControl();
  // The tap happens inside this condition: UserTap both performs it and tells whether the control
  // responds to taps.
  if (!control || !control->UserTap())
    return Name(id) + " is a " + std::string(window->KindName()) + ", which does nothing when tapped";
  return std::nullopt;
}

InputError SetCheck(WindowSystem& system, int id, bool checked) {
  std::string error;
  auto* button = Reach<Button>(system, id, "checkbox", error);
  if (!button) return error;
  if (!button->IsCheckBox()) return Name(id) + " is a button, not a checkbox";
  // A tap toggles, so it is made only on a difference: asking for checked on a box already checked
  // must not clear it.
  if (button->Checked() != checked) button->Tap();
  return std::nullopt;
}

InputError SelectEntry(WindowSystem& system, int id, int position) {
  std::string error;
  auto* window = Reach<Window>(system, id, "combobox", error);
  if (!window) return error;
  Control* control = window->AsControl();
  // There are three answers: no value when the control has no entries to pick, false when the
  // position does not exist, and true when the entry was picked.
  const std::optional<bool> picked = control ? control->UserPickEntry(position) : std::nullopt;
  if (!picked) return Name(id) + " is a " + std::string(window->KindName()) + ", not a combobox";
  if (!*picked) return Name(id) + " has no entry " + std::to_string(position);
  return std::nullopt;
}

InputError SelectEntryNamed(WindowSystem& system, int id, std::u16string_view text) {
  std::string error;
  auto* window = Reach<Window>(system, id, "combobox", error);
  if (!window) return error;
  const Control* control = window->AsControl();
  const TextItems* items = control ? control->Entries() : nullptr;
  if (!items) return Name(id) + " is " + WithArticle(window->KindName()) + ", not a combobox";
  const auto& entries = items->All();
  // The match is exact, including case, and the first of equal entries is taken. A match on the
  // third entry gives position 2 for SelectEntry, which repeats the checks and does the picking.
  const auto entry = std::find(entries.begin(), entries.end(), text);
  if (entry == entries.end()) return Name(id) + " has no entry \"" + Utf16ToUtf8(text) + "\"";
  return SelectEntry(system, id, static_cast<int>(entry - entries.begin()));
}

InputError TapRow(WindowSystem& system, int id, int row) {
  std::string error;
  auto* list = Reach<ListView>(system, id, "listview", error);
  if (!list) return error;
  if (!list->TapRow(row)) return Name(id) + " has no row " + std::to_string(row);
  return std::nullopt;
}

InputError MarkRow(WindowSystem& system, int id, int row) {
  std::string error;
  // The mark may be set on a hidden or disabled list, since this is not an input to it.
  auto* list = Reach<ListView>(system, id, "listview", error, /*needsInput=*/false);
  if (!list) return error;
  if (!list->SetMark(row)) return Name(id) + " has no row " + std::to_string(row);
  return std::nullopt;
}

InputError PressKey(WindowSystem& system, int id, uint16_t virtualKey) {
  std::string error;
  auto* window = Reach<Window>(system, id, "listview", error);
  if (!window) return error;
  Control* control = window->AsControl();
  if (!control || !control->UserKeyDown(virtualKey))
    return Name(id) + " is a " + std::string(window->KindName()) + ", which takes no keys";
  return std::nullopt;
}

InputError SetDate(WindowSystem& system, int id, int year, int month, int day) {
  std::string error;
  auto* picker = Reach<DatePicker>(system, id, "datepicker", error);
  if (!picker) return error;
  if (!picker->UserSetDate(year, month, day)) return "not a day of the calendar";
  return std::nullopt;
}

InputError SendCommand(WindowSystem& system, int command) {
  Dialog* dialog = system.ActiveDialog();
  if (!dialog) return "no dialog is open";
  // The command travels in 16 bits. Without this test the casts below would turn 65537 into
  // command 1 and press something else.
  if (command < 0 || command > 0xFFFF) return "no such command " + std::to_string(command);
  // The disabled checks need a menu bar; in a dialog without one the command is sent as it is.
  if (auto* bar = system.FindAs<MenuBar>(dialog->MenuBar())) {
    const SoftKey* key = bar->Key(static_cast<uint16_t>(command));
    // A key that opens a popup is not refused here. A command that belongs to no soft key goes on
    // to the menu check.
    if (key && !key->popup && !key->Pressable()) return "soft key " + std::to_string(command) + " is disabled";
    const int entry =
        system.Menus().Locate(bar->DropDownMenu(), static_cast<uint32_t>(command), platform::kMfByCommand);
    // A negative position means the drop-down has no such entry, and the command is still sent, as
    // for the title bar's button. Entries is dereferenced only after Locate has found an entry in
    // that same menu.
    if (entry >= 0 && (*system.Menus().Entries(bar->DropDownMenu()))[static_cast<std::size_t>(entry)].Grayed())
      return "menu entry " + std::to_string(command) + " is greyed";
  }
  // The zero high word and zero last argument mark the command as coming from a menu and not from
  // a control's notification.
  system.Send(dialog->Handle(), platform::kWmCommand, platform::MakeWParam(static_cast<uint16_t>(command), 0), 0);
  return std::nullopt;
}

InputError CloseDialog(WindowSystem& system) {
  Dialog* dialog = system.ActiveDialog();
  if (!dialog) return "no dialog is open";
  // Success means that the message was sent; the dialog's handling of it decides whether it
  // closes.
  system.Send(dialog->Handle(), platform::kWmClose, 0, 0);
  return std::nullopt;
}

}  // namespace host::ui
