/*
 * Builds a tree of new files, folders and links in a per-process folder beside fs/, then renames
 * its entries into fs/. MakeFolder has to come first, since it alone creates the place through
 * Start; CreateFile, CreateLink and SetTime only work inside the tree it made. MoveIntoPlace
 * empties the tree through MoveFolder, and the destructor discards a tree that was never moved.
 * RemoveLeftovers does the same work for places of ended processes, with the committed mark
 * deciding between finishing the moves and deleting.
 */
#include "host/import/file_staging.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>
#include <vector>

#include "host/fs/open_beneath.h"

namespace host {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPlacePrefix = ".import-";
constexpr const char* kTree = "tree";
// Made in the place once the store has committed: the tree is to be moved.
constexpr const char* kCommittedMark = "committed";

// O_PATH gives a descriptor that serves only as the base of later *at calls, so the folder itself
// need not be readable.
UniqueFd OpenFolder(const fs::path& root, const fs::path& relative) {
  return OpenBeneath(root, relative, O_PATH | O_DIRECTORY, Links::Refuse);
}

bool IsRealFolder(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() == fs::file_type::directory;
}

std::string ErrnoText() { return std::strerror(errno); }

// Moves each entry of the staged folder `relative` into the same folder
// below `fsRoot`: by one rename when nothing of its name is there, into the
// folder there when both are folders. Adds to `error` what could not be.
void MoveFolder(const fs::path& tree, const fs::path& fsRoot, const fs::path& relative, std::string& error) {
  const UniqueFd from = OpenFolder(tree, relative);
  const UniqueFd to = OpenFolder(fsRoot, relative);
  if (!from.Valid() || !to.Valid()) {
    error += "\\" + relative.string() + ": cannot be reached: " + ErrnoText() + "; ";
    return;
  }
  std::error_code ec;
  // Names are gathered before the first rename, because the renames take entries out of the folder
  // being listed.
  std::vector<fs::path> names;
  for (fs::directory_iterator it(tree / relative, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename());
  for (const auto& name : names) {
    if (::renameat2(from.Get(), name.c_str(), to.Get(), name.c_str(), RENAME_NOREPLACE) == 0) continue;
    const int why = errno;
    struct stat staged {}, there {};
    // With `a/b.txt` staged and a folder `a` already in fs/, renaming `a` gives EEXIST, both are
    // folders, and the call below renames `b.txt` inside `a`. Were fs/a a file, `\a` would be
    // reported and its staged content not moved.
    if (why == EEXIST && ::fstatat(from.Get(), name.c_str(), &staged, AT_SYMLINK_NOFOLLOW) == 0 &&
        ::fstatat(to.Get(), name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(staged.st_mode) &&
        S_ISDIR(there.st_mode)) {
      MoveFolder(tree, fsRoot, relative / name, error);
      continue;
    }
    error += "\\" + (relative / name).string() + ": " + std::strerror(why) + "; ";
  }
}

}  // namespace

bool LeftByEndedProcess(std::string_view pid) {
  int number = 0;
  const auto [end, ec] = std::from_chars(pid.data(), pid.data() + pid.size(), number);
  // The whole text must be a number, so "12x" is refused. Zero and negative values must not reach
  // kill, which takes them for process groups.
  if (ec != std::errc() || end != pid.data() + pid.size() || number <= 0) return false;
  // This process has made no staging place yet when it looks for leftovers:
  // one of its id is an earlier process's.
  if (number == ::getpid()) return true;
  // Signal 0 delivers nothing and only tests for existence. EPERM means the process runs under
  // another user, so ESRCH alone counts as ended.
  return ::kill(number, 0) != 0 && errno == ESRCH;
}

DeviceEntry LookAt(const fs::path& fsRoot, const fs::path& relative) {
  // The empty path is the root itself, which has no parent or name to look up; it is answered
  // without touching the disk.
  if (relative.empty()) return DeviceEntry::Folder;
  const UniqueFd parent = OpenFolder(fsRoot, relative.parent_path());
  if (!parent.Valid()) return errno == ENOENT ? DeviceEntry::Missing : DeviceEntry::Blocked;
  struct stat info {};
  if (::fstatat(parent.Get(), relative.filename().c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? DeviceEntry::Missing : DeviceEntry::Blocked;
  return S_ISDIR(info.st_mode) ? DeviceEntry::Folder : DeviceEntry::Other;
}

FileStaging::FileStaging(fs::path deviceRoot)
    : deviceRoot_(std::move(deviceRoot)), name_(std::string(kPlacePrefix) + std::to_string(::getpid())) {}

FileStaging::~FileStaging() {
  if (!started_) return;
  std::error_code ec;
  fs::remove_all(Place(), ec);
}

fs::path FileStaging::Place() const { return deviceRoot_ / name_; }

bool FileStaging::Start(std::string& error) {
  if (started_) return true;
  std::error_code ec;
  fs::remove_all(Place(), ec);  // left by an earlier process of the same id
  if (::mkdir(Place().c_str(), 0700) != 0 || ::mkdir((Place() / kTree).c_str(), 0755) != 0) {
    error = "cannot make the staging folder " + Place().string() + ": " + ErrnoText();
    fs::remove_all(Place(), ec);
    return false;
  }
  started_ = true;
  // A rename moves the tree into place only within one file system.
  struct stat place {}, root {};
  if (::stat(Place().c_str(), &place) != 0 || ::stat((deviceRoot_ / "fs").c_str(), &root) != 0 ||
      place.st_dev != root.st_dev) {
    error = "the device's fs/ is not on the file system of its folder " + deviceRoot_.string();
    return false;
  }
  return true;
}

bool FileStaging::MakeFolder(const fs::path& relative, std::string& error) {
  if (!Start(error)) return false;
  if (MakeFoldersBeneath(Place() / kTree, relative)) return true;
  error = "cannot make the staging folder for \\" + relative.string() + ": " + ErrnoText();
  return false;
}

UniqueFd FileStaging::CreateFile(const fs::path& relative) {
  return OpenBeneath(Place() / kTree, relative, O_WRONLY | O_CREAT | O_EXCL, Links::Refuse, 0644);
}

bool FileStaging::CreateLink(const fs::path& relative, const fs::path& target) {
  const UniqueFd parent = OpenFolder(Place() / kTree, relative.parent_path());
  return parent.Valid() && ::symlinkat(target.c_str(), parent.Get(), relative.filename().c_str()) == 0;
}

void FileStaging::SetTime(const fs::path& relative, const struct timespec& time) {
  const UniqueFd parent = OpenFolder(Place() / kTree, relative.parent_path());
  // The first entry is the access time, left as it is; a link gets the time itself, not its
  // target.
  const struct timespec times[2] = {{0, UTIME_OMIT}, time};
  if (parent.Valid()) ::utimensat(parent.Get(), relative.filename().c_str(), times, AT_SYMLINK_NOFOLLOW);
}

bool FileStaging::MoveIntoPlace(std::string& error) {
  if (!started_) return true;
  // The mark must exist before the first rename. If the process is killed midway, RemoveLeftovers
  // finds it and moves what is still in the tree; without it the rest would be deleted.
  const UniqueFd mark(::open((Place() / kCommittedMark).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  std::string unmoved;
  MoveFolder(Place() / kTree, deviceRoot_ / "fs", fs::path(), unmoved);
  std::error_code ec;
  // Entries that could not be moved are deleted here too; they are named in `error` but not
  // retried.
  fs::remove_all(Place(), ec);
  started_ = false;
  if (unmoved.empty()) return true;
  // Each report ends in "; ", so a text that is not empty has two characters to cut.
  unmoved.resize(unmoved.size() - 2);
  error = "the import was stored, but these could not be put in place: " + unmoved;
  return false;
}

void FileStaging::RemoveLeftovers(const fs::path& deviceRoot) {
  std::error_code ec;
  // Collected first, as the loop below removes entries from the folder listed here.
  std::vector<fs::path> places;
  for (fs::directory_iterator it(deviceRoot, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(kPlacePrefix) && LeftByEndedProcess(std::string_view(name).substr(kPlacePrefix.size())))
      places.push_back(it->path());
  }
  for (const auto& place : places) {
    // Only a place that is a folder of the device folder itself is moved
    // from, never one reached by a link.
    if (IsRealFolder(place) && IsRealFolder(place / kTree) && fs::exists(fs::symlink_status(place / kCommittedMark, ec))) {
      std::string ignored;
      MoveFolder(place / kTree, deviceRoot / "fs", fs::path(), ignored);
    }
    // Also reached without a mark, which drops an uncommitted tree; a place that is a link loses
    // only the link.
    fs::remove_all(place, ec);
  }
}

}  // namespace host
