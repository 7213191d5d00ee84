/*
 * Opens and creates host files relative to a root folder. Each call opens the root as an O_PATH
 * descriptor first, and the names after it are resolved against descriptors, not against a joined
 * path string. OpenBeneath asks the kernel through openat2 and falls back to a walk that opens one
 * folder at a time; MakeFoldersBeneath uses the same single-folder step. Descriptors travel in
 * UniqueFd, so replacing one on the way down releases the folder above it.
 */
#include "host/fs/open_beneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <utility>

namespace host {

namespace fs = std::filesystem;

namespace {

constexpr int kAlwaysFlags = O_CLOEXEC | O_NOCTTY;
// Shared by all callers. A refused openat2 does not change it, so each later call tries openat2
// again.
std::atomic<Resolution> resolution{Resolution::Openat2};
// openat2 answers EAGAIN when a rename elsewhere raced with the resolution.
constexpr int kRaceRetries = 8;

int OpenAt2(int dir, const char* path, int flags, mode_t mode, Links links) {
  open_how how{};
  how.flags = static_cast<uint64_t>(flags);
  // openat2 answers EINVAL for a mode without a creating flag, where open would ignore it.
  how.mode = (flags & O_CREAT) != 0 ? mode : 0;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS | (links == Links::Refuse ? RESOLVE_NO_SYMLINKS : 0);
  int fd = -1;
  for (int attempt = 0; attempt < kRaceRetries; ++attempt) {
    fd = static_cast<int>(::syscall(SYS_openat2, dir, path, &how, sizeof how));
    // After eight EAGAIN answers the error goes back to the caller; OpenBeneath does not walk for
    // it.
    if (fd >= 0 || errno != EAGAIN) break;
  }
  return fd;
}

// One folder below `dir`, never a link (ELOOP for one). O_PATH with
// O_NOFOLLOW would hand back the link itself, so the type is checked.
UniqueFd OpenFolderNoFollow(int dir, const char* name) {
  UniqueFd folder(::openat(dir, name, O_PATH | O_NOFOLLOW | kAlwaysFlags));
  struct stat info;
  if (!folder.Valid() || ::fstat(folder.Get(), &info) != 0) return UniqueFd();
  if (!S_ISDIR(info.st_mode)) {
    errno = S_ISLNK(info.st_mode) ? ELOOP : ENOTDIR;
    return UniqueFd();
  }
  return folder;
}

// Without openat2: each folder on the way opened without following a link,
// the last name too.
int OpenWalking(int root, const fs::path& relative, int flags, mode_t mode) {
  // A duplicate, because the loop replaces and closes `dir` while the caller still owns `root`.
  UniqueFd dir(::fcntl(root, F_DUPFD_CLOEXEC, 0));
  if (!dir.Valid()) return -1;
  const fs::path parent = relative.parent_path();
  for (const auto& component : parent) {
    UniqueFd next = OpenFolderNoFollow(dir.Get(), component.c_str());
    if (!next.Valid()) return -1;
    dir = std::move(next);
  }
  // For "a/b/c.txt" the loop has entered "a" and "b" and "c.txt" is left. An empty path has no
  // last name and opens the root as ".".
  const fs::path last = relative.filename();
  return ::openat(dir.Get(), last.empty() ? "." : last.c_str(), flags | O_NOFOLLOW, mode);
}

UniqueFd OpenRoot(const fs::path& root) { return UniqueFd(::open(root.c_str(), O_PATH | O_DIRECTORY | kAlwaysFlags)); }

}  // namespace

UniqueFd OpenBeneath(const fs::path& root, const fs::path& relative, int flags, Links links, mode_t mode) {
  const UniqueFd rootFd = OpenRoot(root);
  if (!rootFd.Valid()) return UniqueFd();
  // openat2 refuses with O_PATH any flag that O_PATH would ignore.
  flags |= (flags & O_PATH) != 0 ? O_CLOEXEC : kAlwaysFlags;
  const char* path = relative.empty() ? "." : relative.c_str();
  if (resolution == Resolution::Openat2) {
    const int fd = OpenAt2(rootFd.Get(), path, flags, mode, links);
    // ENOSYS means a kernel without the call; EPERM is also what a sandbox's system call filter
    // may answer. The walk takes no `links`, so it follows none even for KeepInside.
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM)) return UniqueFd(fd);
  }
  return UniqueFd(OpenWalking(rootFd.Get(), relative, flags, mode));
}

void SetResolution(Resolution chosen) { resolution = chosen; }

bool MakeFoldersBeneath(const fs::path& root, const fs::path& relative) {
  UniqueFd dir = OpenRoot(root);
  if (!dir.Valid()) return false;
  for (const auto& component : relative) {
    // EEXIST may mean a folder, a file or a link; opening the name next tells them apart.
    if (::mkdirat(dir.Get(), component.c_str(), 0755) != 0 && errno != EEXIST) return false;
    UniqueFd next = OpenFolderNoFollow(dir.Get(), component.c_str());
    if (!next.Valid()) return false;
    dir = std::move(next);
  }
  return true;
}

bool KeepIfRegularFile(UniqueFd& fd, struct stat& info) {
  if (fd.Valid() && ::fstat(fd.Get(), &info) == 0 && S_ISREG(info.st_mode)) return true;
  fd = UniqueFd();
  return false;
}

UniqueFd OpenRegularFile(const fs::path& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | kAlwaysFlags));
  struct stat info;
  // The result can be ignored: on failure `fd` is already invalid.
  KeepIfRegularFile(fd, info);
  return fd;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    // Without this a write that takes nothing would loop forever.
    if (put == 0) {
      errno = ENOSPC;
      return false;
    }
    // A write may be partial: 4 of 10 bytes taken leaves 6 for the next round.
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

}  // namespace host
