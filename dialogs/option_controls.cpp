/*
 * Carries values between the controls of an options dialog and searchOptions, the one record they
 * share. A row of the field table names the dialog, the control and the kind, and the kind alone
 * picks the conversion in both directions. A procedure loads its controls once at the start, then
 * stores them one by one as commands arrive.
 */
#include "dialogs/option_controls.h"

#include <cassert>

#include "core/options.h"
#include "dialogs/dialog_controls.h"

using namespace platform;

namespace {

void LoadControl(WindowHandle dialog, const OptionField& field) {
  switch (field.kind) {
    case OptionKind::Flag:
      SetCheckFromFlag(dialog, field.control, OptionValue(searchOptions, field));
      return;
    case OptionKind::Direction:
      FillDirectionList(dialog, field.control, OptionValue(searchOptions, field));
      return;
    case OptionKind::Date:
      // Opening on today's date whatever was stored would make the next Done
      // replace the chosen day.
      ShowStoredDate(dialog, field.control, OptionDate(searchOptions, field));
      return;
    case OptionKind::Extension: {
      // A field loaded from a file may lack its terminator.
      decltype(SearchOptions::fileTypedExt) text;
      text.Assign(OptionExtension(searchOptions, field).View());
      SetDlgItemText(dialog, field.control, text.CStr());
      return;
    }
  }
}

}  // namespace

void LoadOptionControls(WindowHandle dialog, OptionsDialog which) {
  for (const OptionField& field : OptionFields())
    if (field.dialog == which) LoadControl(dialog, field);
}

void StoreOptionControl(WindowHandle dialog, OptionsDialog which, uint16_t control) {
  const OptionField* field = OptionShownBy(which, control);
  // A control that no row ties to this dialog stops a debug build here; with asserts compiled out
  // the call returns and the record stays as it was.
  assert(field && "no field of the options record is shown by this control");
  if (!field) return;
  switch (field->kind) {
    case OptionKind::Flag:
      OptionValue(searchOptions, *field) = CheckState(dialog, control);
      return;
    case OptionKind::Direction:
      OptionValue(searchOptions, *field) = SelectedPosition(dialog, control);
      return;
    case OptionKind::Date:
      OptionDate(searchOptions, *field) = PickerDate(dialog, control);
      return;
    case OptionKind::Extension: {
      // The field holds nine characters and its terminator: a tenth is dropped.
      auto& extension = OptionExtension(searchOptions, *field);
      GetDlgItemText(dialog, control, extension.Data(), static_cast<int>(extension.capacity));
      return;
    }
  }
}

bool StoreOptionCheckBoxes(WindowHandle dialog, OptionsDialog which, std::initializer_list<uint16_t> controls) {
  bool anyTicked = false;
  for (const uint16_t control : controls) {
    // Stored outside the || below, which stops reading boxes after the first ticked one: with the
    // first ticked and the second clear, the second still has its 0 stored and the answer is true.
    StoreOptionControl(dialog, which, control);
    anyTicked = anyTicked || CheckState(dialog, control) != 0;
  }
  return anyTicked;
}
