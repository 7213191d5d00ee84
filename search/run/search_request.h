#pragma once
// What one search run reads besides its query, handed down by the run's
// owner (the main dialog's "Go", or the command-line search).

#include "core/edition.h"
#include "core/search_state.h"

struct ResultTables;

struct SearchRequest {
  SearchOptions& options;  // the program's options record; All Files clears the other file flags in it
  bool matchCase;          // compare as typed; else the searchers fold both texts to upper case
  bool hasPhone;           // All Items searches the phone kinds only on a device with a phone
  SearchState& state;      // the kind of the run (set by the owner) and the typed copies of the query
  ResultTables& tables;    // where the searchers put their entries and All Items its rows
};
