// A host folder's tree copied into the device's file system, below the
// device folder the options name. Names are kept as the bytes they are (the
// device reads host names losslessly), files keep their modification times,
// links are copied as links and never followed. A file already there is
// left as it is; one that cannot be read is named and skipped.
//
// A path the device cannot hold (longer than its 259 characters) is not
// made: the entry is named and skipped, a `--to` folder that long ends the
// import.
//
// The copies go to the session's staging place and into fs/ only when the
// import commits. A device folder on the way that is a link is never
// written through: the `--to` folder or one above it ends the import, one
// below it is named and skipped.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/text.h"
#include "host/fs/host_path.h"
#include "host/fs/open_beneath.h"
#include "host/import/importers.h"

namespace host {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText() { return std::strerror(errno); }

// The longest path the device's file system holds, in units, without its
// terminator.
constexpr std::size_t kLongestDevicePath = 259;

// The units of `relative`'s device path (a path below fs/), its leading
// backslash included.
std::size_t DevicePathUnits(const fs::path& relative) {
  std::size_t units = 0;
  for (const auto& component : relative) units += 1 + HostNameToDevice(component.native()).size();
  return units;
}

// Copies the bytes of `from` to `to`; false, with errno set, on failure.
bool CopyBytes(int from, int to) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(got)))) return false;
  }
}

class TreeCopy {
 public:
  TreeCopy(ImportSession& session, const fs::path& input, ImportLog& log, FileCounts& counts)
      : session_(session), fsRoot_(session.TheDevice().FileSystemRoot()), input_(input), log_(log), counts_(counts) {}

  // Copies `source` to `target` (a path below fs/); false, with `failure`,
  // when the import cannot go on.
  bool Entry(const fs::path& source, const fs::path& target, ImportFailure& failure);

 private:
  bool Folder(const fs::path& source, const fs::path& target, ImportFailure& failure);
  bool File(const fs::path& source, const fs::path& target, ImportFailure& failure);
  bool Link(const fs::path& source, const fs::path& target, ImportFailure& failure);
  void Skip(const fs::path& source, const std::string& why) {
    ++counts_.skipped;
    log_.ItemSkipped(input_.string(), source.lexically_relative(input_).string(), why);
  }

  ImportSession& session_;
  const fs::path fsRoot_;
  const fs::path& input_;
  ImportLog& log_;
  FileCounts& counts_;
  int64_t seen_ = 0;
};

bool TreeCopy::Entry(const fs::path& source, const fs::path& target, ImportFailure& failure) {
  if (!session_.TakeItem(failure.message)) return false;
  if (DevicePathUnits(target) > kLongestDevicePath) {
    Skip(source,
         "its device path would be longer than the device's " + std::to_string(kLongestDevicePath) + " characters");
    return true;
  }
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(source, ec);
  if (ec) {
    Skip(source, "cannot be read: " + ec.message());
    return true;
  }
  bool goOn = true;
  switch (status.type()) {
    case fs::file_type::directory:
      return Folder(source, target, failure);
    case fs::file_type::regular:
      goOn = File(source, target, failure);
      break;
    case fs::file_type::symlink:
      goOn = Link(source, target, failure);
      break;
    default:
      Skip(source, "not a file, folder or link");
      break;
  }
  log_.Progress(input_.string(), ++seen_);
  return goOn;
}

bool TreeCopy::Folder(const fs::path& source, const fs::path& target, ImportFailure& failure) {
  const DeviceEntry there = LookAt(fsRoot_, target);
  if (there == DeviceEntry::Other || there == DeviceEntry::Blocked) {
    Skip(source, "the device has a file or a link of that name");
    return true;
  }
  if (!session_.Staging().MakeFolder(target, failure.message)) return false;
  std::error_code ec;
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
  if (ec) {
    Skip(source, "cannot be read: " + ec.message());
    return true;
  }
  std::sort(entries.begin(), entries.end());
  for (const auto& entry : entries)
    if (!Entry(entry, target / entry.filename(), failure)) return false;
  // A folder new to the device gets its source's time once its entries are in.
  struct stat info {};
  if (there == DeviceEntry::Missing && ::lstat(source.c_str(), &info) == 0)
    session_.Staging().SetTime(target, info.st_mtim);
  return true;
}

bool TreeCopy::File(const fs::path& source, const fs::path& target, ImportFailure& failure) {
  if (LookAt(fsRoot_, target) != DeviceEntry::Missing) {
    ++counts_.unchanged;
    return true;
  }
  const UniqueFd from(::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat info {};
  if (!from.Valid() || ::fstat(from.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    Skip(source, from.Valid() ? "not a file" : "cannot be read: " + ErrnoText());
    return true;
  }
  const UniqueFd to = session_.Staging().CreateFile(target);
  if (!to.Valid()) {
    failure.message = "cannot stage \\" + target.string() + ": " + ErrnoText();
    return false;
  }
  if (!CopyBytes(from.Get(), to.Get())) {
    failure.message = source.string() + ": cannot be copied: " + ErrnoText();
    return false;
  }
  const struct timespec times[2] = {{0, UTIME_OMIT}, info.st_mtim};
  ::futimens(to.Get(), times);
  ++counts_.added;
  return true;
}

bool TreeCopy::Link(const fs::path& source, const fs::path& target, ImportFailure& failure) {
  if (LookAt(fsRoot_, target) != DeviceEntry::Missing) {
    ++counts_.unchanged;
    return true;
  }
  std::error_code ec;
  const fs::path link = fs::read_symlink(source, ec);
  if (ec) {
    Skip(source, "cannot be read: " + ec.message());
    return true;
  }
  if (!session_.Staging().CreateLink(target, link)) {
    failure.message = "cannot stage \\" + target.string() + ": " + ErrnoText();
    return false;
  }
  ++counts_.added;
  return true;
}

// Checks every folder of the `--to` path below fs/ and stages the missing
// ones; false, with `failure`, when one of them is a link or no folder.
bool PrepareTargetFolder(ImportSession& session, const fs::path& relative, const std::u16string& asGiven,
                         ImportFailure& failure) {
  if (DevicePathUnits(relative) > kLongestDevicePath) {
    failure.message = "--to: longer than the device's " + std::to_string(kLongestDevicePath) + " characters";
    return false;
  }
  fs::path folder;
  for (const auto& component : relative) {
    folder /= component;
    const DeviceEntry entry = LookAt(session.TheDevice().FileSystemRoot(), folder);
    if (entry == DeviceEntry::Folder) continue;
    if (entry == DeviceEntry::Missing) break;
    failure.message = "--to " + Utf16ToUtf8(asGiven) + ": \\" + folder.string() +
                      " is a link or no folder (an import writes through no link)";
    return false;
  }
  return session.Staging().MakeFolder(relative, failure.message);
}

}  // namespace

bool ImportFiles(ImportSession& session, const fs::path& input, const ImportOptions& options, ImportLog& log,
                 FileCounts& counts, ImportFailure& failure) {
  const fs::path fsRoot = session.TheDevice().FileSystemRoot();
  const auto targetFolder = DevicePathBelow(fsRoot, options.deviceFolder);
  if (!targetFolder) {
    failure.message = "--to: not a device path: " + Utf16ToUtf8(options.deviceFolder);
    return false;
  }
  std::error_code ec;
  const fs::file_status status = fs::status(input, ec);
  if (ec || !fs::exists(status)) {
    failure.message = input.string() + ": cannot read: " + (ec ? ec.message() : "no such file or folder");
    return false;
  }
  const fs::path target = targetFolder->lexically_relative(fsRoot);
  const fs::path relative = target == "." ? fs::path() : target;
  if (!PrepareTargetFolder(session, relative, options.deviceFolder, failure)) return false;
  TreeCopy copy(session, input, log, counts);
  if (fs::is_directory(status)) {
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(input, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    if (ec) {
      failure.message = input.string() + ": cannot read: " + ec.message();
      return false;
    }
    std::sort(entries.begin(), entries.end());
    for (const auto& entry : entries)
      if (!copy.Entry(entry, relative / entry.filename(), failure)) return false;
    return true;
  }
  return copy.Entry(input, relative / input.filename(), failure);
}

}  // namespace host
