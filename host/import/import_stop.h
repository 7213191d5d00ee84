#pragma once
// Ending an import early: SIGINT and SIGTERM ask the running import to stop,
// which then rolls everything back. For tests of interrupted imports,
// FINDER_DEVICE_TEST_RAISE=SIGNAL:N (INT, TERM or KILL) makes the import
// raise that signal on itself once it has taken N items, so that a test can
// stop it at a point it chooses.

#include <cstdint>
#include <optional>
#include <string>

namespace host {

// From now on SIGINT and SIGTERM only ask the import to stop.
void StopImportOnSignals();

// The signal that asked the import to stop; nothing while none did.
std::optional<int> ImportStopSignal();

// One more item taken: raises the test's signal when its count is reached.
void CountImportedItem();

// "interrupted by SIGINT": the reason an import that was asked to stop gives.
std::string InterruptedText(int signal);

}  // namespace host
