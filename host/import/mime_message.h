#pragma once
// One email message (RFC 5322 with MIME, read by GMime) as a message of a
// store: its raw text, subject, sender, recipients, delivery time, plain-text
// body and decoded attachments. Used by the mbox, Maildir and .eml importers.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/import/import_session.h"
#include "platform/time.h"

namespace host {

// The message flag of a message that was read.
inline constexpr int32_t kMessageRead = 0x1;

// GMime is started once for the process.
void StartMime();

// A message read from its raw text, with the key that finds it again: its
// Message-ID, or a key of its text when it has none.
struct ParsedMessage {
  MessageItem item;
  std::string key;
  std::string status;  // the Status header mbox writers keep ("RO": read, old); empty when none
};

// `raw` as a message; `fallbackTime` is its delivery time when it has no
// usable Date header. Nothing, with `why`, when `raw` is not a message.
std::optional<ParsedMessage> ParseMessage(std::string_view raw, FileTime fallbackTime, std::string& why);

// The modification time of a host file as a file time; 0 when unknown.
FileTime HostFileTime(const std::filesystem::path& path);

}  // namespace host
