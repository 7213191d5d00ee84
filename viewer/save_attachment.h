#pragma once
// Saving a message's attachment as a file of the attachment folder, under a
// name of its own that the file system can hold.

#include <span>
#include <string_view>

#include "base/text.h"
#include "platform/messaging.h"
#include "viewer/attachment_copies.h"

// Where the device's messaging keeps attachment files. The program never
// creates the folder: without it, attachments are listed but not saved.
inline constexpr char16_t kAttachmentFolder[] = u"\\Program Files\\Connections\\Mail Attachments\\";

using AttachmentPath = FixedText<260>;

// The most copies saved under one attachment name: "notes.txt" and then
// "notes (2).txt" up to "notes (99).txt".
inline constexpr int kMaxCopyNumber = 99;

// The name an attachment called `fileName` is listed under: its last
// component (what follows its last "\" or "/"), so that a name sent with the
// message cannot reach outside the folder; `name` views `fileName`. False,
// with `name` empty, when no usable name is left (none at all, empty, "." or
// ".."): such an attachment is passed over.
bool ListedAttachmentName(const char16_t* fileName, std::u16string_view& name);

// The path copy number `copyNumber` of the attachment listed as `name` is
// saved to: the attachment folder followed by the name, with " (N)" before
// its extension from the second copy on. Characters the file system cannot
// hold get its stand-ins; a name too long is cut before its extension. False,
// with `path` empty, when no such path fits.
bool BuildAttachmentPath(std::u16string_view name, int copyNumber, AttachmentPath& path);

// Copies the attachment's contents (PR_ATTACH_DATA_BIN, read in 4096-byte
// pieces) into the attachment folder under the first free path of `name`'s
// copy numbers. A path is free when nothing of that name is there, or when
// it holds a copy this run saved that is not in `taken` (the paths the other
// attachments of the same message were saved to): a file the program did
// not make is never replaced. A new file is remembered in `copies`, which the
// program removes when it ends. 1, with the path in `saved`, when the copy
// was made; else 0 with `saved` empty.
int SaveAttachment(AttachmentCopies& copies, platform::MapiAttach* attachment, std::u16string_view name,
                   std::span<const AttachmentPath> taken, AttachmentPath& saved);
