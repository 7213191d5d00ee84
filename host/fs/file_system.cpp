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
//
// A walk lists a folder and then, one by one, opens what it lists: the
// listing keeps its folder open, and a path naming the entry that the listing
// started last has just handed out is opened from that folder by its host
// name, never following a link, instead of being mapped and resolved from the
// device's root again. Anything else, or whatever that open refuses (a link,
// an entry gone meanwhile), takes the full way.

#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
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

struct ListedEntry {
  uint64_t prefix;  // the name's first eight bytes, the first one highest, zeros after a shorter name
  uint32_t offset;  // into ListingState::names
  uint32_t length;
  bool directory;
};

// The prefix of a name: prefixes order as the names' bytes do as far as they
// reach (a host name holds no zero byte, so a shorter name comes first).
uint64_t NamePrefix(std::string_view name) {
  static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");
  uint64_t word = 0;
  std::memcpy(&word, name.data(), std::min(name.size(), sizeof word));
  return __builtin_bswap64(word);
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// The listings open on this thread, the one started last at the back.
thread_local std::vector<const ListingState*> openListings;

}  // namespace

struct ListingState {
  std::string names;  // every entry's host name, each followed by a zero byte
  std::vector<ListedEntry> entries;
  std::size_t next = 0;
  std::u16string folder;                // the device path listed, up to and with its last "\"
  std::string deviceRoot;               // the device folder it was listed on
  std::unique_ptr<DIR, DirCloser> dir;  // the folder, kept open to reach its entries

  ListingState() { openListings.push_back(this); }
  ~ListingState() { openListings.erase(std::find(openListings.rbegin(), openListings.rend(), this).base() - 1); }
  ListingState(const ListingState&) = delete;
  ListingState& operator=(const ListingState&) = delete;

  std::string_view Name(const ListedEntry& entry) const { return {names.data() + entry.offset, entry.length}; }
};

struct FileState {
  int fd = -1;
  // The file's status when it was opened, while no one may change it: opened
  // to read, with writers shut out by the share mode (as the device keeps
  // them out; the host does not lock).
  std::optional<struct stat> fixedStatus;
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

host::UniqueFd OpenOnDevice(const std::filesystem::path& relative, int flags, host::Links links) {
  return host::OpenBeneath(host::CurrentDevice().FileSystemRoot(), relative, flags, links);
}

constexpr std::size_t kHostNameBytes = 255;

// The entry a listing handed out, as reached from the listing's open folder.
struct ListedPlace {
  int folder;
  const char* hostName;  // zero-terminated
  bool directory;
};

// Where `devicePath` lies when it names the entry that the listing started
// last has handed out last: that listing's folder followed by the entry's
// device name. "." and ".." are no such entries: a device path holds neither.
std::optional<ListedPlace> LastListedPlace(std::u16string_view devicePath) {
  if (openListings.empty()) return std::nullopt;
  const ListingState& listing = *openListings.back();
  const std::u16string_view folder = listing.folder;
  if (listing.next == 0 || devicePath.size() <= folder.size() || !devicePath.starts_with(folder)) return std::nullopt;
  const std::u16string_view name = devicePath.substr(folder.size());
  if (name == u"." || name == u".." || name.find(u'\\') != std::u16string_view::npos) return std::nullopt;
  const ListedEntry& entry = listing.entries[listing.next - 1];
  const std::string_view hostName = listing.Name(entry);
  // A host name gives at most one unit a byte.
  if (name.size() > hostName.size() || hostName.size() > kHostNameBytes) return std::nullopt;
  char16_t units[kHostNameBytes];
  if (std::u16string_view(units, host::HostNameToDevice(hostName, units)) != name) return std::nullopt;
  if (listing.deviceRoot != host::CurrentDevice().root.native()) return std::nullopt;
  return ListedPlace{::dirfd(listing.dir.get()), hostName.data(), entry.directory};
}

// The folder `folder` (a device path ending in "\") for listing.
host::UniqueFd OpenFolderToList(std::u16string_view folder) {
  const auto place = LastListedPlace(folder.substr(0, folder.size() - 1));
  if (place && place->directory) {
    host::UniqueFd below(::openat(place->folder, place->hostName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (below.Valid()) return below;
  }
  const auto relative = host::DeviceRelativePath(folder);
  if (!relative) return host::UniqueFd();
  return OpenOnDevice(*relative, O_RDONLY | O_DIRECTORY, host::Links::KeepInside);
}

// Room made at once for the names and entries of a folder of a few dozen.
constexpr std::size_t kNamesReserved = 2048;
constexpr std::size_t kEntriesReserved = 64;

// Reads the whole directory once. An error part way leaves the entries read
// so far: the listing ends there.
bool ReadDirectory(host::UniqueFd folder, ListingState& state) {
  state.dir.reset(::fdopendir(folder.Get()));
  if (!state.dir) return false;
  folder.Release();  // closedir closes it
  DIR* dir = state.dir.get();
  state.names.reserve(kNamesReserved);
  state.entries.reserve(kEntriesReserved);
  while (const dirent* item = ::readdir(dir)) {
    const std::string_view name(item->d_name);
    state.entries.push_back({NamePrefix(name), static_cast<uint32_t>(state.names.size()),
                             static_cast<uint32_t>(name.size()), IsDirectoryEntry(dir, *item)});
    state.names.append(name);
    state.names.push_back('\0');
  }
  // In byte order of the names; the prefixes tell most of them apart without
  // reading the names.
  std::sort(state.entries.begin(), state.entries.end(), [&state](const ListedEntry& a, const ListedEntry& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    return state.Name(a) < state.Name(b);
  });
  return !state.entries.empty();
}

// The name is handed out as its bytes; its device name is made only when asked for.
void FillEntry(const ListingState& state, const ListedEntry& listed, FindData& entry) {
  entry.attributes = listed.directory ? kFileAttributeDirectory : kFileAttributeNormal;
  const std::string_view name = state.Name(listed);
  entry.fileName.SetStored({reinterpret_cast<const unsigned char*>(name.data()), name.size()});
}

}  // namespace

std::u16string_view ListedName::View() const {
  if (!converted_) {
    // A host name gives at most one unit a byte: the held bytes always fit.
    const std::span<const unsigned char> bytes = Stored();
    unitCount_ = host::HostNameToDevice({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, units_.units);
    units_.units[unitCount_] = 0;
    converted_ = true;
  }
  return {units_.units, unitCount_};
}

FileListing::FileListing() = default;
FileListing::FileListing(FileListing&&) noexcept = default;
FileListing& FileListing::operator=(FileListing&&) noexcept = default;
FileListing::~FileListing() = default;

FileListing FileListing::FindFirst(const char16_t* pattern, FindData& first) {
  FileListing listing;
  const std::u16string_view text(pattern);
  if (text.size() < 2 || text.substr(text.size() - 2) != u"\\*") return listing;
  const std::u16string_view folder = text.substr(0, text.size() - 1);
  host::UniqueFd opened = OpenFolderToList(folder);
  if (!opened.Valid()) return listing;
  auto state = std::make_unique<ListingState>();
  state->folder = folder;
  state->deviceRoot = host::CurrentDevice().root.native();
  if (!ReadDirectory(std::move(opened), *state)) return listing;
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

namespace {

// The regular file `path` (a device path) for reading, from the listing's
// folder when the path names the entry just listed.
host::UniqueFd OpenListedFileToRead(std::u16string_view path) {
  const auto place = LastListedPlace(path);
  if (!place || place->directory) return host::UniqueFd();
  return host::UniqueFd(
      ::openat(place->folder, place->hostName, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
}

}  // namespace

// Opening never blocks: O_NONBLOCK keeps a FIFO or a device node from waiting
// for a peer, and whatever is not a regular file is closed again at once.
// Writing never goes through a link, not even a dangling one.
File File::Create(const char16_t* path, FileAccess access, uint32_t shareMode, FileCreation creation) {
  File file;
  const bool reading = access == FileAccess::Read;
  host::UniqueFd opened;
  if (reading && creation == FileCreation::OpenExisting) opened = OpenListedFileToRead(path);
  if (!opened.Valid()) {
    const auto relative = host::DeviceRelativePath(path);
    if (!relative) return file;
    int flags = O_NONBLOCK | (reading ? O_RDONLY : O_WRONLY);
    if (creation == FileCreation::OpenAlways) flags |= O_CREAT;
    if (creation == FileCreation::CreateAlways) flags |= O_CREAT | O_TRUNC;
    if (creation == FileCreation::CreateNew) flags |= O_CREAT | O_EXCL;
    opened = OpenOnDevice(*relative, flags, reading ? host::Links::KeepInside : host::Links::Refuse);
  }
  struct stat status;
  if (!host::KeepIfRegularFile(opened, status)) return file;
  auto state = std::make_unique<FileState>();
  state->fd = opened.Release();
  if (reading && (shareMode & kFileShareWrite) == 0) state->fixedStatus = status;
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

bool File::Seek(uint64_t offset) { return state_ && ::lseek(state_->fd, static_cast<off_t>(offset), SEEK_SET) >= 0; }

namespace {

// The status of an open file: the one it had when opened while no one may
// change it, else the current one.
std::optional<struct stat> StatusOf(const FileState& state) {
  if (state.fixedStatus) return state.fixedStatus;
  struct stat info;
  if (::fstat(state.fd, &info) != 0) return std::nullopt;
  return info;
}

}  // namespace

std::optional<uint64_t> File::Size() const {
  const auto info = state_ ? StatusOf(*state_) : std::nullopt;
  if (!info) return std::nullopt;
  return static_cast<uint64_t>(info->st_size);
}

std::optional<FileTime> File::LastWriteTime() const {
  const auto info = state_ ? StatusOf(*state_) : std::nullopt;
  if (!info) return std::nullopt;
  // Times before 1601 or beyond the 64-bit file time have none.
  constexpr int64_t kLastSecond = INT64_MAX / host::kTicksPerSecond - host::kFileTimeUnixEpochSeconds - 1;
  const int64_t seconds = info->st_mtim.tv_sec;
  if (seconds < -host::kFileTimeUnixEpochSeconds || seconds > kLastSecond) return std::nullopt;
  const int64_t ticks =
      (seconds + host::kFileTimeUnixEpochSeconds) * host::kTicksPerSecond + info->st_mtim.tv_nsec / 100;
  return FileTime{static_cast<uint64_t>(ticks)};
}

namespace {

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
  const host::UniqueFd folder = OpenOnDevice(relative->parent_path(), O_PATH | O_DIRECTORY, host::Links::Refuse);
  if (!folder.Valid()) return false;
  const std::filesystem::path name = relative->filename();
  struct stat info;
  if (::fstatat(folder.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(info.st_mode)) return false;
  return ::unlinkat(folder.Get(), name.c_str(), 0) == 0;
}

}  // namespace platform
