/*
 * Reads a folder tree through open descriptors. Open() starts from a path; Folder(), Entries() and
 * ReadFile() then resolve names against the descriptor held, so renaming a parent folder meanwhile
 * does not redirect them. Symbolic links met below the start are not followed, and failures leave
 * their reason in `why`.
 */
#include "host/import/input_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "host/time/civil_time.h"

namespace host {

namespace {

// A file larger than this is not read whole (as the other inputs).
constexpr std::size_t kLargestInputFile = std::size_t{1} << 30;

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

EntryKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::File;
  if (S_ISDIR(mode)) return EntryKind::Folder;
  return EntryKind::Other;
}

FileTime ModificationTime(const struct stat& info) {
  return UnixMillisecondsToFileTime(static_cast<int64_t>(info.st_mtim.tv_sec) * 1000 +
                                    info.st_mtim.tv_nsec / 1'000'000);
}

}  // namespace

std::string NotAFileReason(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link (not followed)";
  if (S_ISDIR(mode)) return "a folder, not a file";
  if (S_ISFIFO(mode)) return "a FIFO, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device node, not a file";
  return "not a regular file";
}

std::optional<InputFolder> InputFolder::Open(const std::filesystem::path& path, std::string& why) {
  // Unlike Folder(), this follows a symbolic link in the last part of the path, so the starting
  // folder may be a link.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.Valid()) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  return InputFolder(std::move(fd));
}

std::optional<InputFolder> InputFolder::Folder(const std::string& name, std::string& why) const {
  UniqueFd fd(::openat(fd_.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  if (!fd.Valid()) {
    struct stat info {};
    // Saved first, because fstatat() may overwrite errno. The second look only serves the wording:
    // a link or a file gets its own reason, anything else the error of the open.
    const int error = errno;
    why = ::fstatat(fd_.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(info.st_mode)
              ? NotAFileReason(info.st_mode)
              : std::strerror(error);
    return std::nullopt;
  }
  return InputFolder(std::move(fd));
}

bool InputFolder::Entries(std::vector<FolderEntry>& entries, std::string& why) const {
  entries.clear();
  // The DIR takes a descriptor of its own, so this folder stays open.
  const int dup = ::fcntl(fd_.Get(), F_DUPFD_CLOEXEC, 0);
  // fdopendir() takes over the descriptor only on success, hence the close by hand below. The copy
  // shares its read position with fd_, so without the rewind a second listing would start where
  // the first ended.
  std::unique_ptr<DIR, DirCloser> dir(dup >= 0 ? ::fdopendir(dup) : nullptr);
  if (!dir) {
    why = std::strerror(errno);
    if (dup >= 0) ::close(dup);
    return false;
  }
  ::rewinddir(dir.get());
  // readdir() returns null both at the end and on an error; only errno tells them apart, so it is
  // cleared before each call.
  errno = 0;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    FolderEntry found{name};
    // An entry that cannot be examined, perhaps because it has just vanished, is still listed,
    // with the kind and mode FolderEntry starts with.
    if (::fstatat(fd_.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
      found.kind = KindOf(info.st_mode);
      found.mode = info.st_mode;
    }
    entries.push_back(std::move(found));
    errno = 0;
  }
  if (errno != 0) {
    why = std::strerror(errno);
    return false;
  }
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return true;
}

bool InputFolder::ReadFile(const std::string& name, std::string& bytes, FileTime& modified, std::string& why) const {
  // O_NONBLOCK: a FIFO put in place of the file must not hold the import.
  UniqueFd fd(::openat(fd_.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  struct stat info {};
  if (!fd.Valid() && errno == ELOOP) {
    why = NotAFileReason(S_IFLNK);
    return false;
  }
  if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0) {
    why = std::string("cannot read: ") + std::strerror(errno);
    return false;
  }
  // Asked of the open descriptor, so the file checked is the one read even if the name is replaced
  // meanwhile.
  if (!S_ISREG(info.st_mode)) {
    why = NotAFileReason(info.st_mode);
    return false;
  }
  bytes.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = std::string("cannot read: ") + std::strerror(errno);
      return false;
    }
    if (got == 0) break;
    // Counts the bytes actually read, not the size fstat() gave, so a file that grows meanwhile is
    // stopped too; `bytes` then keeps the part read so far.
    if (bytes.size() + static_cast<std::size_t>(got) > kLargestInputFile) {
      why = "too large to import";
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  modified = ModificationTime(info);
  return true;
}

}  // namespace host
