#pragma once
// Part of the program's state is still kept in globals of the core, search
// and search-run layers that live from its start to its exit, and a test
// binary runs all its tests in one process. A test that drives the program
// in-process holds this guard, so that it starts from the state a fresh
// process has and leaves none behind: it puts those globals back to their
// first values when it is made and again when it goes; what ProgramState
// holds, a test makes afresh instead. Declare it after the test's device, so
// that the result tables give back what they hold of the device's stores
// while it is current.
//
// Header only.

#include "core/options.h"
#include "search/run/result_tables.h"

namespace testing_support {

// The options record, Match Case and the result tables.
class FreshSearchState {
 public:
  FreshSearchState() { Reset(); }
  ~FreshSearchState() { Reset(); }
  FreshSearchState(const FreshSearchState&) = delete;
  FreshSearchState& operator=(const FreshSearchState&) = delete;

 private:
  static void Reset() {
    searchOptions = SearchOptions{};
    matchCase = 0;
    EmptyResultTables();
  }
};

}  // namespace testing_support
