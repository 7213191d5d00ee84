#include "tests/support/device_footprint.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

#include "host/device/device.h"
#include "tests/support/unprivileged.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {

std::string ModeText(fs::perms perms) {
  char octal[8];
  std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(perms) & 07777u);
  return octal;
}

// The bytes' size and digest; "unreadable" when the file cannot be read
// (a folder of mode 000 where the tests do not run as root).
std::string ContentText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "unreadable";
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return std::to_string(bytes.size()) + " bytes, #" + std::to_string(std::hash<std::string_view>{}(bytes));
}

// What one entry is, never following a link: a FIFO is not opened.
std::string Describe(const fs::directory_entry& entry) {
  std::error_code ec;
  const fs::file_status status = entry.symlink_status(ec);
  if (ec) return "gone while read";
  const std::string mode = ModeText(status.permissions());
  switch (status.type()) {
    case fs::file_type::regular:
      return "file " + mode + ", " + ContentText(entry.path());
    case fs::file_type::directory:
      return "folder " + mode;
    case fs::file_type::symlink:
      return "link to " + fs::read_symlink(entry.path(), ec).string();
    case fs::file_type::fifo:
      return "FIFO " + mode;
    case fs::file_type::socket:
      return "socket " + mode;
    default:
      return "special file " + mode;
  }
}

// The saved options may change with every session; a file of that name
// anywhere below fs/ is left out, as the programs keep it beside their
// program file wherever device.json puts that.
bool IsSavedOptions(const fs::path& relative) {
  return relative.filename() == "option.dat" && !relative.empty() && *relative.begin() == "fs";
}

// Each entry as its path and what it is, every text ended by a zero byte
// (which no path holds).
std::string Entries(const fs::path& deviceRoot) {
  std::string entries;
  const auto add = [&entries](const std::string& path, const std::string& what) {
    entries.append(path).push_back('\0');
    entries.append(what).push_back('\0');
  };
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(deviceRoot, ec))) return entries;
  add(".", Describe(fs::directory_entry(deviceRoot, ec)));
  fs::recursive_directory_iterator walk(deviceRoot, fs::directory_options::skip_permission_denied, ec);
  for (const fs::recursive_directory_iterator end; !ec && walk != end; walk.increment(ec)) {
    const fs::path relative = walk->path().lexically_relative(deviceRoot);
    if (!IsSavedOptions(relative)) add(relative.string(), Describe(*walk));
  }
  if (ec) add("(walk)", "stopped: " + ec.message());
  return entries;
}

}  // namespace

DeviceFootprint DeviceFootprint::Of(const fs::path& deviceRoot) {
  // Read in a child process: closing a file in this one would drop every
  // lock this process holds on it, and a test may hold store.db's lock as
  // another writer would.
  const std::string entries = RunInChild([] { return true; }, [&] { return Entries(deviceRoot) + "end"; });
  DeviceFootprint footprint;
  if (!entries.ends_with("end")) {
    ADD_FAILURE() << "could not read the device folder " << deviceRoot.string();
    return footprint;
  }
  std::size_t at = 0;
  const std::size_t stop = entries.size() - 3;
  while (at < stop) {
    const std::size_t pathEnd = entries.find('\0', at);
    const std::size_t whatEnd = entries.find('\0', pathEnd + 1);
    footprint.entries_[entries.substr(at, pathEnd - at)] = entries.substr(pathEnd + 1, whatEnd - pathEnd - 1);
    at = whatEnd + 1;
  }
  return footprint;
}

std::vector<std::string> DeviceFootprint::ChangesSince(const DeviceFootprint& before) const {
  std::vector<std::string> changes;
  auto was = before.entries_.begin();
  auto is = entries_.begin();
  while (was != before.entries_.end() || is != entries_.end()) {
    if (is == entries_.end() || (was != before.entries_.end() && was->first < is->first)) {
      changes.push_back("vanished " + was->first + " (" + was->second + ")");
      ++was;
    } else if (was == before.entries_.end() || is->first < was->first) {
      changes.push_back("appeared " + is->first + " (" + is->second + ")");
      ++is;
    } else {
      if (was->second != is->second)
        changes.push_back("changed " + is->first + ": " + was->second + " -> " + is->second);
      ++was;
      ++is;
    }
  }
  return changes;
}

void ExpectDeviceAsFound(const fs::path& root, const DeviceFootprint& before, const std::string& what) {
  const auto changes = DeviceFootprint::Of(root).ChangesSince(before);
  if (changes.empty()) return;
  // A device made or removed whole would list every path; the first ones say enough.
  constexpr std::size_t kShown = 20;
  std::ostringstream message;
  message << what << " changed the device folder " << root.string() << ":";
  for (std::size_t i = 0; i < changes.size() && i < kShown; ++i) message << "\n  " << changes[i];
  if (changes.size() > kShown) message << "\n  and " << changes.size() - kShown << " more";
  ADD_FAILURE() << message.str();
}

DeviceLeftAsFound::DeviceLeftAsFound(std::string what) : what_(std::move(what)) {
  if (!host::HasCurrentDevice()) return;
  root_ = host::CurrentDevice().root;
  before_ = DeviceFootprint::Of(root_);
}

DeviceLeftAsFound::~DeviceLeftAsFound() {
  if (!root_.empty()) ExpectDeviceAsFound(root_, before_, what_);
}

}  // namespace testing_support
