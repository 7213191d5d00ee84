#pragma once
// The options dialogs' controls and the fields of the options record they
// show, through the record's table (core/options_table.h): each control is
// loaded from its field and stored back into it as the kind of the field
// says.

#include <cstdint>
#include <initializer_list>

#include "core/options_table.h"
#include "platform/ui/window.h"

// Shows every field of `which` on its control, in the record's order: a
// flag ticks its check box when nonzero, a direction fills the
// "Before"/"After" list and selects itself, a date opens the picker on its
// stored day (when it holds one), the typed ending fills its edit box.
void LoadOptionControls(platform::WindowHandle dialog, OptionsDialog which);

// Stores what `control` of `which` shows into its field of searchOptions: a
// check box's state, the list's selected position, the picker's date, the
// edit box's text up to the field's capacity.
void StoreOptionControl(platform::WindowHandle dialog, OptionsDialog which, uint16_t control);

// Stores each of the check boxes `controls`; whether any is ticked now.
bool StoreOptionCheckBoxes(platform::WindowHandle dialog, OptionsDialog which,
                           std::initializer_list<uint16_t> controls);
