#pragma once
// The program's state from its start to its end, in one record: the process
// entry makes it, hands it to the main dialog as the dialog's creation
// parameter, and each part goes by reference to the code that uses it.

#include <cstdint>

#include "core/edition.h"
#include "core/program_dir.h"
#include "core/search_state.h"
#include "search/run/result_tables.h"
#include "shell/main_dialog_state.h"
#include "viewer/viewer_state.h"

struct ProgramState {
  ProgramDirText programDir;   // the program file's folder, found at start: option.dat and the manual lie there
  SearchOptions options{};     // the options record: loaded from option.dat, read by every searcher
  int32_t matchCase = 0;       // Match Case as the last "Go" read it: nonzero compares as typed
  SearchState search;          // the kind of the last "Go" and the query's typed copies
  ResultTables tables;         // the entries the last "Go" found, kept for opening its rows
  MainDialogState mainDialog;  // the main dialog's menu bar, options entry, kind and Find text
  ViewerState viewer;          // the message viewer's email, body and saved attachment copies
};
