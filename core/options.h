#pragma once
// The one options record of the program, its file option.dat in ProgramDir,
// and the Match Case flag (never stored).

#include <cstdint>

#include "core/edition.h"

// The record every searcher reads and every options dialog writes.
// Zero-filled at start until LoadOptions fills it.
extern SearchOptions searchOptions;

// Nonzero: compare as typed. Zero: the searchers fold both texts to upper case.
extern int32_t matchCase;

// Fills the record from option.dat, byte for byte as far as the file goes
// (no validation; a short file leaves the rest as it was). When the file
// cannot be opened: ResetOptions.
void LoadOptions();

// Writes the whole record at the start of option.dat, creating the file when
// missing and never truncating it. A failure is silent.
void SaveOptions();

// Puts every flag and direction back to its default (core/options_table.h);
// keeps fileTypedExt and the dates.
void ResetOptions();
