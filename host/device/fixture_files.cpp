// The "files" section: files, folders, links and FIFOs of the device's file
// system, each at a device path.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/text.h"
#include "host/device/fixture_sections.h"
#include "host/fs/host_path.h"
#include "host/time/civil_time.h"

namespace host {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The device-local time of an entry without "modified".
constexpr const char* kDefaultModified = "2008-01-01T12:00:00";

enum class EntryKind { File, Folder, Link, Fifo };

// One item of the section with its path resolved and its bytes decoded, kept after writing so that
// the time can be set in a second pass.
struct FileEntry {
  fs::path hostPath;
  EntryKind kind = EntryKind::File;
  std::string content;  // a file's bytes; a link's target
  FileTime modified;
};

// Checks one item in full and fills `entry` from it without touching the disk, so WriteEntry gets
// only items that passed. `where`, such as files[3], starts each message.
bool ReadEntry(const json& item, const std::string& where, FixtureContext& context, FileEntry& entry,
               std::string& error) {
  using Type = json::value_t;
  if (!ExpectType(item, Type::object, where, error)) return false;
  if (!ExpectKnownKeys(item, {"path", "text", "base64", "modified", "dir", "link", "fifo"}, where, error))
    return false;
  // The types are settled here for all keys at once, because the later get and value calls throw
  // on a value of the wrong type instead of returning an error.
  for (const char* key : {"path", "text", "base64", "modified", "link"}) {
    if (item.contains(key) && !ExpectType(item.at(key), Type::string, where + "." + key, error)) return false;
  }
  for (const char* key : {"dir", "fifo"}) {
    if (item.contains(key) && !ExpectType(item.at(key), Type::boolean, where + "." + key, error)) return false;
  }

  if (!item.contains("path")) {
    error = where + ".path: missing (every entry needs a device path)";
    return false;
  }
  const std::string path = item.at("path").get<std::string>();
  const auto devicePath = Utf8ToUtf16(path);
  // Text that cannot be converted and a path that DevicePathBelow refuses both end as nothing and
  // share one message.
  auto hostPath = devicePath ? DevicePathBelow(context.FileSystemRoot(), *devicePath) : std::nullopt;
  if (!hostPath) {
    error = where + ".path: not a device path inside the device (\"\\\" first, no \".\" or \"..\", only names a "
                    "device can hold): " + path;
    return false;
  }
  if (*hostPath == context.FileSystemRoot()) {
    error = where + ".path: names the device's root, not an entry";
    return false;
  }
  entry.hostPath = std::move(*hostPath);

  // Counts the kinds an item asks for. None at all is allowed and makes an empty file; "dir":
  // false and "fifo": false do not count.
  int kinds = 0;
  const bool hasText = item.contains("text");
  const bool hasBase64 = item.contains("base64");
  if (hasText || hasBase64) ++kinds;
  if (item.value("dir", false)) {
    entry.kind = EntryKind::Folder;
    ++kinds;
  }
  if (item.contains("link")) {
    entry.kind = EntryKind::Link;
    entry.content = item.at("link").get<std::string>();
    ++kinds;
  }
  if (item.value("fifo", false)) {
    entry.kind = EntryKind::Fifo;
    ++kinds;
  }
  // "text" with "base64" raises the count only to 1, so that pair needs its own test; "dir": true
  // with "link" gives 2 and is caught by the count.
  if (kinds > 1 || (hasText && hasBase64)) {
    error = where + ": give one of \"text\" or \"base64\", \"dir\", \"link\", \"fifo\"";
    return false;
  }
  // symlink takes a C string, so a zero byte would cut the target short, and it refuses an empty
  // target.
  if (entry.kind == EntryKind::Link && (entry.content.empty() || entry.content.find('\0') != std::string::npos)) {
    error = where + ".link: needs a non-empty link target";
    return false;
  }
  // Comes after the check of the kinds: by now an item with text or base64 cannot be a link, so
  // the link target held in the same field is not overwritten.
  if (hasText) entry.content = item.at("text").get<std::string>();
  if (hasBase64 && !DecodeBase64(item.at("base64").get<std::string>(), entry.content)) {
    error = where + ".base64: not valid base64";
    return false;
  }

  const std::string modified = item.contains("modified") ? item.at("modified").get<std::string>() : kDefaultModified;
  const auto time = context.LocalTimeToUtc(modified);
  if (!time) {
    error = where + ".modified: expected a device-local time YYYY-MM-DDTHH:MM[:SS]: " + modified;
    return false;
  }
  entry.modified = *time;
  return true;
}

// Makes missing parent folders first, so an entry may come before the folder it lies in. A path
// given twice depends on the kind: a folder is accepted again, a second file replaces the first
// one's bytes, but a link or FIFO fails where something already exists.
bool WriteEntry(const FileEntry& entry, const std::string& where, std::string& error) {
  std::error_code ec;
  fs::create_directories(entry.kind == EntryKind::Folder ? entry.hostPath : entry.hostPath.parent_path(), ec);
  if (ec) {
    error = where + ".path: cannot make its folders: " + ec.message();
    return false;
  }
  switch (entry.kind) {
    case EntryKind::Folder:
      return true;
    case EntryKind::File: {
      std::ofstream out(entry.hostPath, std::ios::binary | std::ios::trunc);
      out.write(entry.content.data(), static_cast<std::streamsize>(entry.content.size()));
      if (out.flush()) return true;
      error = where + ".path: cannot write the file " + entry.hostPath.string();
      return false;
    }
    case EntryKind::Link:
      if (::symlink(entry.content.c_str(), entry.hostPath.c_str()) == 0) return true;
      // Leaving the switch means a system call failed; the shared message below reads its errno.
      break;
    case EntryKind::Fifo:
      if (::mkfifo(entry.hostPath.c_str(), 0644) == 0) return true;
      break;
  }
  error = where + ".path: cannot make " + entry.hostPath.string() + ": " + std::strerror(errno);
  return false;
}

// A link gets its own time, not its target's.
bool SetModified(const FileEntry& entry, const std::string& where, std::string& error) {
  const auto ticks = static_cast<int64_t>(entry.modified.ticks);
  struct timespec times[2];
  // A file time counts units of 100 ns, so whole seconds are moved to the Unix epoch and the
  // remainder is multiplied by 100: 2,500,000 ticks left over become 250,000,000 ns, a quarter of
  // a second. Access and modification time get the same value.
  times[0].tv_sec = ticks / kTicksPerSecond - kFileTimeUnixEpochSeconds;
  times[0].tv_nsec = ticks % kTicksPerSecond * 100;
  times[1] = times[0];
  if (::utimensat(AT_FDCWD, entry.hostPath.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0) return true;
  error = where + ".modified: cannot set the time of " + entry.hostPath.string() + ": " + std::strerror(errno);
  return false;
}

}  // namespace

// Works in two passes over the same list: each entry is read and written in turn, then all get
// their times. A failure leaves the earlier entries on disk for the caller to delete with the
// staging folder. Parent folders made along the way without an entry of their own keep the time of
// their making.
bool WriteFilesSection(const nlohmann::json& value, FixtureContext& context, std::string& error) {
  if (!ExpectType(value, json::value_t::array, "files", error)) return false;
  std::vector<FileEntry> entries(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    const std::string where = "files[" + std::to_string(i) + "]";
    if (!ReadEntry(value[i], where, context, entries[i], error) || !WriteEntry(entries[i], where, error))
      return false;
  }
  // Times last: writing into a folder changes the folder's time.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!SetModified(entries[i], "files[" + std::to_string(i) + "]", error)) return false;
  }
  return true;
}

}  // namespace host
