// The device file system on a host folder.

#include "platform/file_system.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/fs/host_path.h"

namespace platform {

struct ListingState {
  std::vector<FindData> entries;
  std::size_t next = 0;
};

struct FileState {
  int fd = -1;
  ~FileState() {
    if (fd >= 0) ::close(fd);
  }
};

namespace {

FindData MakeEntry(std::u16string_view name, bool directory) {
  FindData entry;
  entry.attributes = directory ? kFileAttributeDirectory : kFileAttributeNormal;
  entry.fileName.Assign(name);
  return entry;
}

// Reads the whole directory once, taking each entry's type from the listing;
// entries are sorted by their host names (bytes), so every walk is the same.
bool ReadDirectory(const std::filesystem::path& dir, std::vector<FindData>& entries) {
  DIR* handle = ::opendir(dir.c_str());
  if (!handle) return false;
  std::vector<std::pair<std::string, bool>> names;
  while (dirent* item = ::readdir(handle)) {
    bool directory = item->d_type == DT_DIR;
    if (item->d_type == DT_UNKNOWN) {
      struct stat info;
      directory = ::fstatat(dirfd(handle), item->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
    }
    names.emplace_back(item->d_name, directory);
  }
  ::closedir(handle);
  std::sort(names.begin(), names.end());
  for (const auto& [name, directory] : names) entries.push_back(MakeEntry(host::HostNameToDevice(name), directory));
  return true;
}

}  // namespace

FileListing::FileListing() = default;
FileListing::FileListing(FileListing&&) noexcept = default;
FileListing& FileListing::operator=(FileListing&&) noexcept = default;
FileListing::~FileListing() = default;

FileListing FileListing::FindFirst(const char16_t* pattern, FindData& first) {
  FileListing listing;
  std::u16string_view text(pattern);
  if (text.size() < 2 || text.substr(text.size() - 2) != u"\\*") return listing;
  auto dir = host::DevicePathToHost(text.substr(0, text.size() - 1));
  if (!dir) return listing;
  auto state = std::make_unique<ListingState>();
  if (!ReadDirectory(*dir, state->entries) || state->entries.empty()) return listing;
  first = state->entries[0];
  state->next = 1;
  listing.state_ = std::move(state);
  return listing;
}

bool FileListing::FindNext(FindData& entry) {
  if (!state_ || state_->next >= state_->entries.size()) return false;
  entry = state_->entries[state_->next++];
  return true;
}

File::File() = default;
File::File(File&&) noexcept = default;
File& File::operator=(File&&) noexcept = default;
File::~File() = default;

File File::Create(const char16_t* path, FileAccess access, uint32_t /*shareMode*/, FileCreation creation) {
  File file;
  auto hostPath = host::DevicePathToHost(path);
  if (!hostPath) return file;
  int flags = O_CLOEXEC | O_NONBLOCK | (access == FileAccess::Read ? O_RDONLY : O_WRONLY);
  if (creation == FileCreation::OpenAlways) flags |= O_CREAT;
  if (creation == FileCreation::CreateAlways) flags |= O_CREAT | O_TRUNC;
  const int fd = ::open(hostPath->c_str(), flags, 0644);
  if (fd < 0) return file;
  auto state = std::make_unique<FileState>();
  state->fd = fd;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return file;
  // Regular files never block; reads and writes go on in blocking mode.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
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
  const int64_t ticks = (static_cast<int64_t>(info.st_mtim.tv_sec) + 11644473600LL) * 10'000'000LL +
                        info.st_mtim.tv_nsec / 100;
  if (ticks < 0) return std::nullopt;
  return FileTime{static_cast<uint64_t>(ticks)};
}

bool DeleteFile(const char16_t* path) {
  auto hostPath = host::DevicePathToHost(path);
  if (!hostPath) return false;
  struct stat info;
  if (::lstat(hostPath->c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  return ::unlink(hostPath->c_str()) == 0;
}

}  // namespace platform
