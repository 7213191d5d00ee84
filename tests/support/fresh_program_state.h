#pragma once
// The program keeps its state in globals that live from its start to its
// exit, and a test binary runs all its tests in one process. A test that
// drives the program in-process holds one of these guards, so that it starts
// from the state a fresh process has and leaves none behind: each guard puts
// the globals of its layers back to their first values when it is made and
// again when it goes. Declare it after the test's device, so that the result
// tables give back what they hold of the device's stores while it is current.
//
// Header only: each test binary uses the guard of the layers it links.

#include "core/options.h"
#include "core/program_dir.h"
#include "core/search_state.h"
#include "dialogs/program_instance.h"
#include "search/run/result_tables.h"
#include "search/run/type_list.h"
#include "shell/main_dialog_state.h"
#include "viewer/message_viewer.h"

namespace testing_support {

// The options record, Match Case, the search state, the result tables, the
// phone flag of the Type list, ProgramDir and the program instance.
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
    searchState = SearchState{};
    EmptyResultTables();
    HasPhone = false;
    ProgramDir.Clear();
    programInstance = platform::ModuleHandle{};
  }
};

// And what the main dialog keeps while it lives.
class FreshMainDialogState : FreshSearchState {
 public:
  FreshMainDialogState() { Reset(); }
  ~FreshMainDialogState() { Reset(); }

 private:
  static void Reset() { mainDialogState = MainDialogState{}; }
};

// And the message viewer's email and body.
class FreshViewerState : FreshSearchState {
 public:
  FreshViewerState() { Reset(); }
  ~FreshViewerState() { Reset(); }

 private:
  static void Reset() {
    viewedEmailIndex = -1;
    viewerBody = BodyText{};
  }
};

}  // namespace testing_support
