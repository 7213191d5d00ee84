#pragma once
// The line a command-line search writes to standard error for every result
// table that filled up, since its searcher stopped there and the rows may
// not be all that the device holds:
//
//   Contact: the first 100 found are shown; the device keeps 100
//
// An All Items run names each of its parts that filled its table, and All
// Items itself when its merged rows did.

#include <cstdio>

#include "core/search_state.h"
#include "search/run/result_tables.h"

// `hasPhone`: whether the run searched the phone kinds; `tables`: what it found.
void PrintCutNotices(ItemKind kind, bool hasPhone, const ResultTables& tables, std::FILE* out);
