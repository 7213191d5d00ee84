#pragma once
// The legacy edition's own opening of an email result: the message is found
// again in the message stores (by its view record in `tables`) and shown in
// the program's viewer dialog; the call returns when the viewer closes.

#include "platform/ui/window.h"
#include "search/run/result_tables.h"
#include "viewer/viewer_state.h"

void OpenLegacyEmail(ViewerState& viewer, ResultTables& tables, int emailIndex, platform::WindowHandle owner);
