#pragma once
// The openings that differ between the editions: email (the platform's
// message display, or the program's own viewer) and SMS. Each edition's
// source file defines them.

#include <cstdint>

#include "platform/ui/window.h"
#include "search/run/result_tables.h"
#include "viewer/viewer_state.h"

// Entry `index` of the email results of `tables`; `owner` owns a viewer,
// which shows with `viewer`.
void OpenEmailEntry(ResultTables& tables, ViewerState& viewer, platform::WindowHandle owner, int32_t index);
// Entry `index` of the SMS results of `tables`; nothing in the edition
// without them.
void OpenSmsEntry(const ResultTables& tables, int32_t index);
