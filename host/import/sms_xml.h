#pragma once
// Phone backups in the XML form common on phones: text and multimedia
// messages (<smses><sms .../><mms ...>...</mms></smses>) and the call log
// (<calls><call .../></calls>).

#include <functional>
#include <string>
#include <string_view>

#include "host/import/import_session.h"

namespace host {

// A text message of a backup with the folder of the "SMS" store it goes to.
struct BackupMessage {
  std::u16string folder;  // "Inbox", "Sent Items", "Drafts" or "Outbox"
  MessageItem item;
  std::string key;        // ImportSession::SmsKey of its address, time and text
};

// What the reader says of one item: `item` names it ("sms 3 (line 5)").
using BackupItemReport = std::function<void(const std::string& item, const std::string& why)>;

// Reads the messages and calls of a backup. An item that cannot be taken
// goes to `onBad`; one taken with a part of a text it could not keep (a NUL,
// a lone surrogate) goes to `onNote` as well as to `onMessage`. False, with
// `why`, when `bytes` are not such a backup (not XML, or another root
// element).
bool ReadPhoneBackup(std::string_view bytes, const std::function<void(const BackupMessage&)>& onMessage,
                     const std::function<void(const CallRecord&)>& onCall, const BackupItemReport& onBad,
                     std::string& why, const BackupItemReport& onNote = {});

}  // namespace host
