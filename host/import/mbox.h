#pragma once
// Mailboxes in the mbox format.

#include <functional>
#include <string>
#include <string_view>

#include "host/import/mime_message.h"

namespace host {

// Reads the messages of the mailbox `text` (`descriptor`, once the file
// the text was mapped from, is not used: pass -1). `onMessage` gets each
// message and answers whether to go on; `onBad` each message that cannot be
// read, named by its number and the line of its "From " line, after which
// the next message is read. `fileTime` is the delivery time of a message
// without a Date header. False when `text` is not an mbox.
bool ReadMailbox(std::string_view text, int descriptor, FileTime fileTime,
                 const std::function<bool(const ParsedMessage&)>& onMessage,
                 const std::function<void(const std::string& item, const std::string& why)>& onBad);

}  // namespace host
