// The device file system on a host folder (the device's fs/).
//
// A listing reads its directory once, whole, when it starts: the names go into
// one block of bytes, the entry types come from the directory entries (a stat
// only where the file system leaves the type unknown), and the entries are
// sorted by host name in byte order so that every walk is the same. Each
// FindNext then turns one host name into its device name.

#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/fs/host_path.h"
#include "host/time/civil_time.h"

namespace platform {

namespace {

struct ListedName {
  uint32_t offset;  // into ListingState::names
  uint32_t length;
  bool directory;
};

}  // namespace

struct ListingState {
  std::string names;  // every entry's host name, one after the other
  std::vector<ListedName> entries;
  std::size_t next = 0;

  std::string_view Name(const ListedName& entry) const { return {names.data() + entry.offset, entry.length}; }
};

struct FileState {
  int fd = -1;
  ~FileState() {
    if (fd >= 0) ::close(fd);
  }
};

namespace {

// A symbolic link is a file here, whatever it points at: the walk never
// follows one into a directory.
bool IsDirectoryEntry(DIR* dir, const dirent& item) {
  if (item.d_type != DT_UNKNOWN) return item.d_type == DT_DIR;
  struct stat info;
  return ::fstatat(::dirfd(dir), item.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
}

// Reads the whole directory once. An error part way leaves the entries read
// so far: the listing ends there.
bool ReadDirectory(const std::filesystem::path& path, ListingState& state) {
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return false;
  while (const dirent* item = ::readdir(dir)) {
    const std::string_view name(item->d_name);
    state.entries.push_back({static_cast<uint32_t>(state.names.size()), static_cast<uint32_t>(name.size()),
                             IsDirectoryEntry(dir, *item)});
    state.names.append(name);
  }
  ::closedir(dir);
  std::sort(state.entries.begin(), state.entries.end(),
            [&state](const ListedName& a, const ListedName& b) { return state.Name(a) < state.Name(b); });
  return !state.entries.empty();
}

void FillEntry(const ListingState& state, const ListedName& listed, FindData& entry) {
  entry.attributes = listed.directory ? kFileAttributeDirectory : kFileAttributeNormal;
  // A host name has at most 255 bytes (one unit each at most), far below the field.
  const std::string_view name = state.Name(listed).substr(0, FixedText<260>::capacity - 1);
  entry.fileName.units[host::HostNameToDevice(name, entry.fileName.units)] = 0;
}

}  // namespace

FileListing::FileListing() = default;
FileListing::FileListing(FileListing&&) noexcept = default;
FileListing& FileListing::operator=(FileListing&&) noexcept = default;
FileListing::~FileListing() = default;

FileListing FileListing::FindFirst(const char16_t* pattern, FindData& first) {
  FileListing listing;
  const std::u16string_view text(pattern);
  if (text.size() < 2 || text.substr(text.size() - 2) != u"\\*") return listing;
  const auto dir = host::DevicePathToHost(text.substr(0, text.size() - 1));
  if (!dir) return listing;
  auto state = std::make_unique<ListingState>();
  if (!ReadDirectory(*dir, *state)) return listing;
  FillEntry(*state, state->entries[0], first);
  state->next = 1;
  listing.state_ = std::move(state);
  return listing;
}

bool FileListing::FindNext(FindData& entry) {
  if (!state_ || state_->next >= state_->entries.size()) return false;
  FillEntry(*state_, state_->entries[state_->next++], entry);
  return true;
}

File::File() = default;
File::File(File&&) noexcept = default;
File& File::operator=(File&&) noexcept = default;
File::~File() = default;

// Opening never blocks: O_NONBLOCK keeps a FIFO or a device node from waiting
// for a peer, and whatever is not a regular file is closed again at once.
File File::Create(const char16_t* path, FileAccess access, uint32_t /*shareMode*/, FileCreation creation) {
  File file;
  const auto hostPath = host::DevicePathToHost(path);
  if (!hostPath) return file;
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (access == FileAccess::Read ? O_RDONLY : O_WRONLY);
  if (creation == FileCreation::OpenAlways) flags |= O_CREAT;
  if (creation == FileCreation::CreateAlways) flags |= O_CREAT | O_TRUNC;
  auto state = std::make_unique<FileState>();
  state->fd = ::open(hostPath->c_str(), flags, 0644);
  if (state->fd < 0) return file;
  struct stat info;
  if (::fstat(state->fd, &info) != 0 || !S_ISREG(info.st_mode)) return file;
  // A regular file: reads and writes go on in blocking mode.
  const int status = ::fcntl(state->fd, F_GETFL);
  if (status < 0 || ::fcntl(state->fd, F_SETFL, status & ~O_NONBLOCK) != 0) return file;
  file.state_ = std::move(state);
  return file;
}

std::optional<std::size_t> File::Read(std::span<std::byte> buffer) {
  if (!state_) return std::nullopt;
  for (;;) {
    const ssize_t got = ::read(state_->fd, buffer.data(), buffer.size());
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return std::nullopt;
  }
}

bool File::Write(std::span<const std::byte> bytes) {
  if (!state_) return false;
  while (!bytes.empty()) {
    const ssize_t put = ::write(state_->fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(put));
  }
  return true;
}

bool File::Seek(uint64_t offset) {
  return state_ && ::lseek(state_->fd, static_cast<off_t>(offset), SEEK_SET) >= 0;
}

std::optional<uint64_t> File::Size() const {
  struct stat info;
  if (!state_ || ::fstat(state_->fd, &info) != 0) return std::nullopt;
  return static_cast<uint64_t>(info.st_size);
}

std::optional<FileTime> File::LastWriteTime() const {
  struct stat info;
  if (!state_ || ::fstat(state_->fd, &info) != 0) return std::nullopt;
  // Times before 1601 or beyond the 64-bit file time have none.
  constexpr int64_t kLastSecond = INT64_MAX / host::kTicksPerSecond - host::kFileTimeUnixEpochSeconds - 1;
  const int64_t seconds = info.st_mtim.tv_sec;
  if (seconds < -host::kFileTimeUnixEpochSeconds || seconds > kLastSecond) return std::nullopt;
  const int64_t ticks = (seconds + host::kFileTimeUnixEpochSeconds) * host::kTicksPerSecond + info.st_mtim.tv_nsec / 100;
  return FileTime{static_cast<uint64_t>(ticks)};
}

bool DeleteFile(const char16_t* path) {
  const auto hostPath = host::DevicePathToHost(path);
  if (!hostPath) return false;
  struct stat info;
  if (::lstat(hostPath->c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  return ::unlink(hostPath->c_str()) == 0;
}

}  // namespace platform
