#pragma once
// What a search request looks in, and the state of the last "Go". Its owner
// (the program's state, or the command-line search) hands it to the run.

#include <optional>

#include "base/text.h"
#include "core/item_kind.h"
#include "core/query_buffer.h"

struct SearchState {
  std::optional<ItemKind> searchedKind;      // the kind of the last "Go"; none before the first
  FixedText<kQueryUnits> allItemsQueryCopy;  // the query as typed, for the All Items content tests
  FixedText<kQueryUnits> helpQueryCopy;      // the query as typed, for the Help content tests
};
