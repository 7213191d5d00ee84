#pragma once
// The message viewer dialog: the sender, subject and delivered time of the
// email result being opened, its plain-text body, and its attachments, which
// are saved when the viewer opens and started with the file explorer when
// tapped.

#include <cstdint>

#include "platform/ui/window.h"
#include "viewer/message_body.h"

// The index (into emailResults and emailViewRecords) of the email result
// being opened; set before anything else by OpenLegacyEmail.
extern int32_t viewedEmailIndex;

// The shown message's body, handed to the viewer before it opens; it is put
// into the body box and discarded when the viewer is created.
extern BodyText viewerBody;

bool MessageViewerProcedure(platform::WindowHandle dialog, uint32_t message, platform::WParam wParam,
                            platform::LParam lParam);

// Shows the viewer modally, owned by `owner`, from the template of the
// screen's layout, for emailResults[viewedEmailIndex], whose `message` is
// open. Returns when the viewer has closed.
void ShowMessageViewer(platform::WindowHandle owner);
