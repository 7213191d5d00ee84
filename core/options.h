#pragma once
// The options record's file option.dat in the program's directory: loading,
// saving and the defaults. The record itself is the program state's.

#include <cstdint>
#include <string_view>

#include "core/edition.h"

// Fills `options` from option.dat in `programDir`, byte for byte as far as
// the file goes (no validation; a short file leaves the rest as it was).
// When the file cannot be opened: ResetOptions.
void LoadOptions(SearchOptions& options, std::u16string_view programDir);

// Writes the whole of `options` at the start of option.dat in `programDir`,
// creating the file when missing and never truncating it. A failure is
// silent.
void SaveOptions(const SearchOptions& options, std::u16string_view programDir);

// Puts every flag and direction of `options` back to its default
// (core/options_table.h); keeps fileTypedExt and the dates.
void ResetOptions(SearchOptions& options);
