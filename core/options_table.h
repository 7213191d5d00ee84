#pragma once
// The fields of this edition's options record, one row each, in the order of
// the record: the name the command line knows it by, where it lies, the kind
// of value it holds, the value "Default options" gives it, and the options
// dialog and control that show it. The defaults (ResetOptions), `--option`,
// `--show-options` and the options dialogs' loading and storing all read
// this table.
//
// To add an option: its field in the record (core/search_options_layout.h,
// with its offset check), its row in core/options_table.cpp, its control in
// the dialog's template.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/edition.h"

enum class OptionKind {
  Flag,       // int32_t, 0 or 1: a check box
  Direction,  // int32_t, 0 "Before" or 1 "After": a list
  Date,       // SystemTime of which only the day counts: a date picker
  Extension,  // the typed file ending: an edit box
};

// The options dialog that shows a field.
enum class OptionsDialog { File, Task, Email, Appointment, Contact, Call, Sms };

struct OptionField {
  std::string_view name;                  // as --option and --show-options spell it
  OptionKind kind;
  std::size_t offset;                     // in the record
  std::optional<int32_t> defaultValue;    // a flag's or direction's; dates and the ending keep theirs
  OptionsDialog dialog;
  uint16_t control;                       // in that dialog's templates
};

// Every field of the record, by offset.
std::span<const OptionField> OptionFields();

// The field that `control` of `dialog` shows; nullptr when it shows none.
const OptionField* OptionShownBy(OptionsDialog dialog, uint16_t control);

// The field's place in `options`. Each takes a field of its kind only
// (OptionValue: a flag or a direction).
int32_t& OptionValue(SearchOptions& options, const OptionField& field);
SystemTime& OptionDate(SearchOptions& options, const OptionField& field);
decltype(SearchOptions::fileTypedExt)& OptionExtension(SearchOptions& options, const OptionField& field);
