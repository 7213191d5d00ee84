#pragma once
// The process entry: one copy per device, the program's directory, empty result tables,
// then the main search dialog; the process ends when it ends.

#include "platform/ui/window.h"

// The main dialog's result, or 0 when another copy runs (it is brought
// forward, with its open dialog, and nothing else is done).
int ProcessEntry(platform::ModuleHandle instance);
