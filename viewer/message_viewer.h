#pragma once
// The message viewer dialog: the sender, subject and delivered time of the
// email result being opened, its plain-text body, and its attachments, which
// are saved when the viewer opens and started with the file explorer when
// tapped.

#include <cstdint>

#include "platform/ui/window.h"
#include "search/run/result_tables.h"
#include "viewer/viewer_state.h"

// The viewer's creation parameter: the state it shows with, and the tables
// whose email entry viewer.viewedEmailIndex it shows.
struct ViewedEmail {
  ViewerState& viewer;
  ResultTables& tables;
};

// The viewer's creation parameter is the ViewedEmail it shows.
bool MessageViewerProcedure(platform::WindowHandle dialog, uint32_t message, platform::WParam wParam,
                            platform::LParam lParam);

// Shows the viewer modally, owned by `owner`, from the template of the
// screen's layout, for the email entry viewer.viewedEmailIndex of `tables`,
// whose `message` is open, with the body in `viewer`. Returns when the viewer
// has closed.
void ShowMessageViewer(ViewerState& viewer, ResultTables& tables, platform::WindowHandle owner);
