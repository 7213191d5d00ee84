#pragma once
// A host folder given to an import (a Maildir, a folder of .eml files), read
// without following any symbolic link in it. The folder is held open and
// everything in it is opened by its name relative to it, never through a
// link, so nothing outside the folder given is read, whatever its entries
// point to or are changed into while it is read.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/unique_fd.h"
#include "platform/time.h"

namespace host {

enum class EntryKind {
  File,    // a regular file
  Folder,  // a folder (not a link to one)
  Other,   // a symbolic link, FIFO, socket or device node: never read
};

struct FolderEntry {
  std::string name;
  EntryKind kind = EntryKind::Other;
  mode_t mode = 0;  // its type as lstat gives it
};

class InputFolder {
 public:
  // The folder `path` (which may itself be a link: it is what was given).
  // Nothing, with `why`, when it is not a folder that can be read.
  static std::optional<InputFolder> Open(const std::filesystem::path& path, std::string& why);

  // The folder `name` in this one; nothing, with `why`, when it is a link,
  // no folder, or cannot be read.
  std::optional<InputFolder> Folder(const std::string& name, std::string& why) const;

  // The entries but "." and "..", in the order of their names. False, with
  // `why`, when the folder cannot be read.
  bool Entries(std::vector<FolderEntry>& entries, std::string& why) const;

  // The whole of the regular file `name` and its modification time. False,
  // with `why`, when it is not a regular file (a link is not followed), cannot
  // be read, or is larger than an import reads in one piece.
  bool ReadFile(const std::string& name, std::string& bytes, FileTime& modified, std::string& why) const;

 private:
  explicit InputFolder(UniqueFd fd) : fd_(std::move(fd)) {}
  UniqueFd fd_;
};

// Why an entry of type `mode` (from lstat) is not read, in a few words: "a
// symbolic link (not followed)", "a FIFO, not a file".
std::string NotAFileReason(mode_t mode);

}  // namespace host
