#pragma once
// Finding a listed email again in one folder of one store, and showing it.

#include <cstdint>

#include "platform/messaging.h"
#include "platform/ui/window.h"
#include "search/run/result_tables.h"
#include "viewer/viewer_state.h"

// Looks through the folder whose entry id is the first of `folderValues`
// (the store's values read for that folder, taken over and freed here) for
// the first message equal, case-sensitively, on sender, subject and
// delivered text to the view record `emailIndex` of `tables`, and shows it
// in the viewer (with `viewer`), owned by `owner`, until the viewer closes.
// Messages are opened through a logon of its own. Nothing is shown when no
// message is equal.
void FindLegacyMessage(ViewerState& viewer, ResultTables& tables, platform::MsgStore& store,
                       platform::PropValueArray folderValues, int32_t emailIndex, platform::WindowHandle owner);
