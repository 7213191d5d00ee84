#pragma once
// The legacy edition's own opening of an email result: the message is found
// again in the message stores and shown in the program's viewer dialog; the
// call returns when the viewer closes.

#include "platform/ui/window.h"
#include "viewer/viewer_state.h"

void OpenLegacyEmail(ViewerState& viewer, int emailIndex, platform::WindowHandle owner);
