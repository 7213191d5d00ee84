#pragma once
// Where imported mail goes in a store: the names mail programs give the
// standard folders mapped onto the device's own, the refusal of the text
// message store, and the note about mail put into folders no search reads.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "host/import/import_log.h"

namespace host {

// The standard folder that the mail programs' folder `name` stands for
// ("Sent Mail", "[Gmail]/Sent Mail", "Trash", "INBOX" in any case, the
// device's own names), or nothing. Letter case is not significant.
std::optional<std::u16string_view> StandardFolderFor(std::u16string_view name);

// `path` ("Sent", "INBOX\Work", "[Gmail]\Sent Mail") with its first folder
// (or its first two, "[Gmail]\Trash") put as the standard folder it stands
// for; nothing when it begins with no such name.
std::optional<std::u16string> MapToStandardFolder(std::u16string_view path);

// The folder path a mail import writes for the folder it was given.
std::u16string MailFolderPath(std::u16string_view given);

// Whether the searches read the folder `path`: one of the five standard
// folders at the top of a store.
bool IsSearchedFolder(std::u16string_view path);

// False, with `failure` naming `file`, when `store` is the text message
// store: mail is never imported into it.
bool MailGoesIntoStore(std::string_view file, std::u16string_view store, ImportFailure& failure);

// Counts the messages one input added to folders the searches do not read,
// and tells the log about them in one line.
class UnsearchedFolders {
 public:
  // `count` messages (0 or 1: one that was there already is not counted)
  // were added to `folderPath`.
  void Added(const std::u16string& folderPath, int64_t count);
  // The line for `file`, when any message went to such a folder.
  void Report(std::string_view file, ImportLog& log) const;

 private:
  std::string Line() const;

  std::map<std::u16string, int64_t> counts_;  // by folder path
};

}  // namespace host
