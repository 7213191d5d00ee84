#include "viewer/legacy_email.h"

// Shows nothing yet: the viewer dialog comes with the message viewer.
void OpenLegacyEmail(int /*emailIndex*/, platform::WindowHandle /*owner*/) {}
