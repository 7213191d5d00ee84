// The device file system on a host folder (the device's fs/).
//
// A listing reads its directory once, whole, when it starts: the names go into
// one block of bytes, the entry types come from the directory entries (a stat
// only where the file system leaves the type unknown), and the entries are
// sorted by host name in byte order so that every walk is the same. Each
// FindNext then turns one host name into its device name.
//
// Every path is resolved below the device's fs/ folder: a link is followed
// for reading (a listing, a file opened to read) only while it leads to a
// place inside the device, and never for writing, creating or deleting.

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

#include <unicode/utf16.h>

#include "host/device/device.h"
#include "host/fs/host_path.h"
#include "host/fs/open_beneath.h"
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

host::OwnedFd OpenOnDevice(const std::filesystem::path& relative, int flags, host::Links links) {
  return host::OpenBeneath(host::CurrentDevice().FileSystemRoot(), relative, flags, links);
}

// Reads the whole directory once. An error part way leaves the entries read
// so far: the listing ends there.
bool ReadDirectory(const std::filesystem::path& relative, ListingState& state) {
  host::OwnedFd folder = OpenOnDevice(relative, O_RDONLY | O_DIRECTORY, host::Links::KeepInside);
  if (!folder.Valid()) return false;
  DIR* dir = ::fdopendir(folder.Get());
  if (!dir) return false;
  folder.Release();  // closedir closes it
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
  const auto dir = host::DeviceRelativePath(text.substr(0, text.size() - 1));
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
// Writing never goes through a link, not even a dangling one.
File File::Create(const char16_t* path, FileAccess access, uint32_t /*shareMode*/, FileCreation creation) {
  File file;
  const auto relative = host::DeviceRelativePath(path);
  if (!relative) return file;
  const bool reading = access == FileAccess::Read;
  int flags = O_NONBLOCK | (reading ? O_RDONLY : O_WRONLY);
  if (creation == FileCreation::OpenAlways) flags |= O_CREAT;
  if (creation == FileCreation::CreateAlways) flags |= O_CREAT | O_TRUNC;
  if (creation == FileCreation::CreateNew) flags |= O_CREAT | O_EXCL;
  host::OwnedFd opened = OpenOnDevice(*relative, flags, reading ? host::Links::KeepInside : host::Links::Refuse);
  if (!host::KeepIfRegularFile(opened)) return file;
  auto state = std::make_unique<FileState>();
  state->fd = opened.Release();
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

namespace {

constexpr std::size_t kHostNameBytes = 255;

// The device name of `name` cut to its first `keep` characters, followed by
// `tail`'s; nothing when that is too long for the host or for `maxUnits`.
std::optional<std::u16string> FittingName(std::u16string_view name, std::size_t keep, const std::string& tailBytes,
                                          std::size_t maxUnits) {
  const std::string bytes = host::StorableHostBytes(name.substr(0, keep)) + tailBytes;
  if (bytes.size() > kHostNameBytes) return std::nullopt;
  std::u16string device = host::HostNameToDevice(bytes);
  if (device.size() > maxUnits) return std::nullopt;
  return device;
}

}  // namespace

bool StorableFileName(std::u16string_view name, std::u16string_view tail, std::size_t maxUnits,
                      FixedText<260>& stored) {
  stored.Clear();
  maxUnits = std::min(maxUnits, FixedText<260>::capacity - 1);
  const std::string tailBytes = host::StorableHostBytes(tail);
  // Cut whole characters from the end of `name`: never half a surrogate pair.
  // A unit takes at least one byte, so more than a host name's bytes never fit.
  std::size_t keep = std::min(name.size(), kHostNameBytes);
  if (keep > 0 && keep < name.size() && U16_IS_TRAIL(name[keep]) && U16_IS_LEAD(name[keep - 1])) --keep;
  for (;;) {
    if (auto fitting = FittingName(name, keep, tailBytes, maxUnits)) {
      if (fitting->empty()) return false;
      stored.Assign(*fitting);
      return true;
    }
    if (keep == 0) return false;
    --keep;
    if (keep > 0 && U16_IS_TRAIL(name[keep]) && U16_IS_LEAD(name[keep - 1])) --keep;
  }
}

// A link is removed itself; the folder it is in is reached through no link.
bool DeleteFile(const char16_t* path) {
  const auto relative = host::DeviceRelativePath(path);
  if (!relative || relative->empty()) return false;
  const host::OwnedFd folder = OpenOnDevice(relative->parent_path(), O_PATH | O_DIRECTORY, host::Links::Refuse);
  if (!folder.Valid()) return false;
  const std::filesystem::path name = relative->filename();
  struct stat info;
  if (::fstatat(folder.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(info.st_mode)) return false;
  return ::unlinkat(folder.Get(), name.c_str(), 0) == 0;
}

}  // namespace platform
