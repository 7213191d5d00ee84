#pragma once
// Mailboxes in the mbox format.

#include <functional>
#include <string>
#include <string_view>

#include "host/import/mime_message.h"

namespace host {

// Reads the messages of the mailbox `text`: from the open file `descriptor`
// holding exactly `text` (a mailbox mapped from its file), or from `text`
// itself when `descriptor` is -1. `onMessage` gets each message and answers
// whether to go on; `onBad` the one message the parser cannot read (it
// cannot go on past it). `fileTime` is the delivery time of a message
// without a Date header. False when `text` is not an mbox.
bool ReadMailbox(std::string_view text, int descriptor, FileTime fileTime,
                 const std::function<bool(const ParsedMessage&)>& onMessage,
                 const std::function<void(const std::string& item, const std::string& why)>& onBad);

}  // namespace host
