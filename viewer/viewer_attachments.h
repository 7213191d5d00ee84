#pragma once
// The viewer's attachment list: every attachment of the shown message with a
// usable file name is saved into the attachment folder and listed by that
// name; a tapped entry is found again by its place among the listed ones,
// and its copy by where that attachment was saved.

#include "platform/messaging.h"
#include "platform/ui/window.h"
#include "viewer/save_attachment.h"
#include "viewer/viewer_state.h"

// Fills list `listId` of `dialog` from the message's attachment table (one
// untitled column, 100 pixels wide) and saves each listed attachment. No
// table: the list stays empty. A table whose first read fails: the list is
// hidden. Where each was saved is kept in `viewer` for the open viewer.
void ListAttachments(ViewerState& viewer, platform::WindowHandle dialog, int listId, platform::MapiMessage& message);

// Whether the message's attachment table, read anew, still has an attachment
// at `listPosition` of that list; `path` gets where it was saved when the
// list was filled (empty when it could not be saved).
bool ListedAttachmentPath(const ViewerState& viewer, platform::MapiMessage& message, int listPosition,
                          AttachmentPath& path);
