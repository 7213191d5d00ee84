#pragma once
// Saving a message's attachment as a file of the attachment folder, and the
// path each attachment is saved to.

#include "base/text.h"
#include "platform/messaging.h"

// Where the device's messaging keeps attachment files. The program never
// creates the folder: without it, attachments are listed but not saved.
inline constexpr char16_t kAttachmentFolder[] = u"\\Program Files\\Connections\\Mail Attachments\\";

using AttachmentPath = FixedText<260>;

// The path an attachment called `fileName` is saved to: the attachment
// folder followed by the name's last component (what follows its last "\" or
// "/"), so that a name sent with the message cannot reach outside the
// folder. False, with `path` empty, when no usable name is left (none at
// all, empty, "." or ".."): such an attachment is passed over.
bool BuildAttachmentPath(const char16_t* fileName, AttachmentPath& path);

// Copies the attachment's contents (PR_ATTACH_DATA_BIN, read in 4096-byte
// pieces) into a new file at `path`; a file already there is replaced. A
// path that had no file before is remembered among the copies removed when
// the program ends. 1 when the copy was made, else 0.
int SaveAttachment(platform::MapiAttach* attachment, const char16_t* path);
