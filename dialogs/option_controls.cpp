#include "dialogs/option_controls.h"

#include <cassert>

#include "core/options.h"
#include "dialogs/dialog_controls.h"

using namespace platform;

namespace {

void LoadControl(SearchOptions& options, WindowHandle dialog, const OptionField& field) {
  switch (field.kind) {
    case OptionKind::Flag:
      SetCheckFromFlag(dialog, field.control, OptionValue(options, field));
      return;
    case OptionKind::Direction:
      FillDirectionList(dialog, field.control, OptionValue(options, field));
      return;
    case OptionKind::Date:
      // Opening on today's date whatever was stored would make the next Done
      // replace the chosen day.
      ShowStoredDate(dialog, field.control, OptionDate(options, field));
      return;
    case OptionKind::Extension: {
      // A field loaded from a file may lack its terminator.
      decltype(SearchOptions::fileTypedExt) text;
      text.Assign(OptionExtension(options, field).View());
      SetDlgItemText(dialog, field.control, text.CStr());
      return;
    }
  }
}

}  // namespace

SearchOptions* DialogOptions(WindowHandle dialog, uint32_t message, LParam lParam) {
  if (message == kWmInitDialog) SetDialogUserData(dialog, lParam);
  return ParamPointer<SearchOptions>(GetDialogUserData(dialog));
}

void LoadOptionControls(SearchOptions& options, WindowHandle dialog, OptionsDialog which) {
  for (const OptionField& field : OptionFields())
    if (field.dialog == which) LoadControl(options, dialog, field);
}

void StoreOptionControl(SearchOptions& options, WindowHandle dialog, OptionsDialog which, uint16_t control) {
  const OptionField* field = OptionShownBy(which, control);
  assert(field && "no field of the options record is shown by this control");
  if (!field) return;
  switch (field->kind) {
    case OptionKind::Flag:
      OptionValue(options, *field) = CheckState(dialog, control);
      return;
    case OptionKind::Direction:
      OptionValue(options, *field) = SelectedPosition(dialog, control);
      return;
    case OptionKind::Date:
      OptionDate(options, *field) = PickerDate(dialog, control);
      return;
    case OptionKind::Extension: {
      // The field holds nine characters and its terminator: a tenth is dropped.
      auto& extension = OptionExtension(options, *field);
      GetDlgItemText(dialog, control, extension.Data(), static_cast<int>(extension.capacity));
      return;
    }
  }
}

bool StoreOptionCheckBoxes(SearchOptions& options, WindowHandle dialog, OptionsDialog which,
                           std::initializer_list<uint16_t> controls) {
  bool anyTicked = false;
  for (const uint16_t control : controls) {
    StoreOptionControl(options, dialog, which, control);
    anyTicked = anyTicked || CheckState(dialog, control) != 0;
  }
  return anyTicked;
}
