#pragma once
// What the message viewer keeps from the start of the program to its end:
// the email result being opened, the body handed to the viewer, where the
// open viewer's attachments were saved, and every copy this run saved.

#include <cstdint>
#include <vector>

#include "viewer/attachment_copies.h"
#include "viewer/message_body.h"
#include "viewer/save_attachment.h"

struct ViewerState {
  // The index (into the email results and their view records) of the email
  // result being opened; set before anything else by OpenLegacyEmail.
  int32_t viewedEmailIndex = -1;
  // The shown message's body, handed to the viewer before it opens; it is put
  // into the body box and discarded when the viewer is created.
  BodyText body;
  // Where each listed attachment of the open viewer was saved, by list
  // position; empty for one that could not be saved.
  std::vector<AttachmentPath> savedPaths;
  // The copies to remove when the program ends.
  AttachmentCopies copies;
};
