#pragma once
// The searchers' result tables are still globals of the search layers that
// live from the program's start to its exit, and a test
// binary runs all its tests in one process. A test that drives the program
// in-process holds this guard, so that it starts from the state a fresh
// process has and leaves none behind: it puts those globals back to their
// first values when it is made and again when it goes; what ProgramState
// holds, a test makes afresh instead. Declare it after the test's device, so
// that the result tables give back what they hold of the device's stores
// while it is current.
//
// Header only.

#include "search/run/result_tables.h"

namespace testing_support {

// The result tables.
class FreshSearchState {
 public:
  FreshSearchState() { Reset(); }
  ~FreshSearchState() { Reset(); }
  FreshSearchState(const FreshSearchState&) = delete;
  FreshSearchState& operator=(const FreshSearchState&) = delete;

 private:
  static void Reset() { EmptyResultTables(); }
};

}  // namespace testing_support
