#pragma once
// The search run: a "Go" turned into result rows. It calls the searcher of
// the kind (every searcher for All Items), composes the two texts of every
// entry found, and hands them to the row sink in table order.

#include "search/run/row_sink.h"
#include "search/run/search_request.h"

// Runs the searchers of `kind` on `query` (the 1 to 29 units read from the
// Find box, in a buffer of 30 that a searcher may fold in place) and adds the
// rows, as `request` says; its state's searchedKind is set by the caller.
// The request's tables keep their counts until the next run, for opening
// rows later.
void RunSearch(const SearchRequest& request, ItemKind kind, char16_t* query, RowSink& sink);
