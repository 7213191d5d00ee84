#pragma once
// The one options record of the program, its file option.dat in the
// program's directory,
// and the Match Case flag (never stored).

#include <cstdint>
#include <string_view>

#include "core/edition.h"

// The record every searcher reads and every options dialog writes.
// Zero-filled at start until LoadOptions fills it.
extern SearchOptions searchOptions;

// Nonzero: compare as typed. Zero: the searchers fold both texts to upper case.
extern int32_t matchCase;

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
