// The files importer over a tree the input describes, into a scratch device
// whose fs/ the input furnishes too (folders, files, links, some of them
// leading out of the device). Whatever the trees hold:
// - nothing outside the device's fs/ changes: not the tree imported, not a
//   host folder a link names, nothing beside store.db;
// - an import rolled back, or one that failed, leaves fs/ as it was;
// - a committed one replaces or removes nothing that was there, puts every
//   new entry below the folder it was told to, and counts as added exactly
//   the files and links it made;
// - every item skipped is reported, and a failure says why.
//
// Input: lines of fields separated by '|'. Entries of the tree imported:
// "d|PATH" a folder, "f|PATH|TEXT" a file, "l|PATH|TARGET" a link, "p|PATH"
// a FIFO. Entries of the device's fs/: "D|PATH", "F|PATH|TEXT",
// "L|PATH|TARGET". A TARGET that begins with '@' names the host folder
// outside the device by its absolute path, followed by the rest. "t|PATH"
// is the device folder to import to, "i|PATH" the entry of the tree to
// import (the whole tree without it), "c" commits the import. PATH is '/'
// separated; "." and ".." components and empty ones are dropped. No path,
// `--to` folder or link target holds a NUL (none that a command line or a
// file system can hold does): a line that gives one is left out.

#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_folder.h"
#include "fuzz/import_checks.h"
#include "fuzz/tree_footprint.h"
#include "host/fixtures/fixture.h"
#include "host/fs/host_path.h"
#include "host/import/import_text.h"
#include "host/import/importers.h"

namespace {

namespace fs = std::filesystem;
using fuzzing::Expect;

constexpr std::size_t kMostEntries = 32;
constexpr std::size_t kMostComponents = 6;

// The folders of one run: the device, the tree imported and a host folder
// outside both, below a folder in memory where there is one; and the
// template device each input's device starts as.
struct Scratch {
  fs::path root;
  fs::path device() const { return root / "device"; }
  fs::path fileSystem() const { return root / "device" / "fs"; }
  fs::path source() const { return root / "source"; }
  fs::path outside() const { return root / "outside"; }
  fs::path pristine() const { return root / "pristine"; }
};

const Scratch& TheScratch() {
  static const fuzzing::FuzzFolder folder("files-import", fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp");
  static const Scratch scratch = [] {
    Scratch made{folder.Root()};
    std::string error;
    const auto fixture = nlohmann::json::parse(
        R"({"files": [{"path": "\\My Documents\\Budget.doc", "text": "old", "modified": "2007-01-01T00:00"}]})");
    Expect(host::CreateDeviceFromFixture(fixture, made.pristine(), error));
    return made;
  }();
  return scratch;
}

std::vector<std::string_view> Split(std::string_view text, char separator, std::size_t most) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < most) {
    const auto at = text.find(separator);
    if (at == text.npos) break;
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  parts.push_back(text);
  return parts;
}

// A path of the input below `root`; nothing when it names the root itself.
std::optional<fs::path> Below(const fs::path& root, std::string_view path) {
  fs::path made = root;
  std::size_t components = 0;
  for (std::string_view name : Split(path, '/', kMostComponents + 1)) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != name.npos) continue;
    made /= std::string(name);
    ++components;
  }
  if (components == 0) return std::nullopt;
  return made;
}

std::string LinkTarget(const Scratch& scratch, std::string_view target) {
  if (target.starts_with('@')) return scratch.outside().string() + std::string(target.substr(1));
  return std::string(target);
}

// True when a folder on the way from `root` down to `path` is a link: an
// entry made there would be made through it, perhaps outside the scratch
// folder (the template device, or anywhere on the host).
bool ThroughALink(const fs::path& root, const fs::path& path) {
  fs::path folder = root;
  std::error_code ec;
  for (const auto& name : path.lexically_relative(root).parent_path()) {
    folder /= name;
    if (fs::is_symlink(fs::symlink_status(folder, ec))) return true;
  }
  return false;
}

// Makes one entry below `root` with the folders above it; an entry whose
// place is taken, or lies through a link, is left out.
void Make(const Scratch& scratch, char kind, const fs::path& root, const fs::path& path, std::string_view rest) {
  if (ThroughALink(root, path)) return;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec || fs::exists(fs::symlink_status(path, ec))) return;
  switch (kind) {
    case 'd':
    case 'D':
      fs::create_directory(path, ec);
      break;
    case 'f':
    case 'F':
      std::ofstream(path, std::ios::binary) << rest;
      break;
    case 'l':
    case 'L':
      fs::create_symlink(LinkTarget(scratch, rest), path, ec);
      break;
    case 'p':
      ::mkfifo(path.c_str(), 0644);
      break;
    default:
      break;
  }
}

struct Import {
  std::u16string to = u"\\My Documents";
  fs::path input;
  bool commit = false;
};

Import Furnish(const Scratch& scratch, std::string_view description) {
  Import import;
  import.input = scratch.source();
  auto lines = Split(description, '\n', std::string_view::npos);
  if (lines.size() > kMostEntries) lines.resize(kMostEntries);
  for (std::string_view line : lines) {
    const auto fields = Split(line, '|', 3);
    if (fields[0].size() != 1) continue;
    const char kind = fields[0][0];
    const std::string_view path = fields.size() > 1 ? fields[1] : "";
    const std::string_view rest = fields.size() > 2 ? fields[2] : "";
    if (path.find('\0') != path.npos || (kind != 'f' && kind != 'F' && rest.find('\0') != rest.npos)) continue;
    if (kind == 'c') {
      import.commit = true;
    } else if (kind == 't') {
      import.to = host::LenientUtf16(path);
    } else if (kind == 'i') {
      import.input = Below(scratch.source(), path).value_or(scratch.source());
    } else if (std::string_view("dflpDFL").find(kind) != std::string_view::npos) {
      const bool intoDevice = kind >= 'A' && kind <= 'Z';
      const fs::path root = intoDevice ? scratch.fileSystem() : scratch.source();
      if (const auto place = Below(root, path)) Make(scratch, kind, root, *place, rest);
    }
  }
  return import;
}

class CountingLog : public host::ImportLog {
 public:
  void ItemSkipped(std::string_view file, std::string_view item, std::string_view why) override {
    Expect(!file.empty() && !item.empty() && !why.empty());
    ++skipped;
  }
  int64_t skipped = 0;
};

// The names right below the device folder: store.db, device.json, fs/.
std::vector<std::string> DeviceEntries(const fs::path& device) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(device, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool IsBelowOrAbove(const fs::path& path, const fs::path& folder) {
  const auto [a, b] = std::mismatch(path.begin(), path.end(), folder.begin(), folder.end());
  return a == path.end() || b == folder.end();
}

// A committed import: what was there is there still, and what is new lies
// below the folder imported to (or is a folder on the way to it). When every
// entry was moved into place, the new files and links are those it counts
// as added.
void CheckCommitted(const fuzzing::TreeFootprint& before, const fuzzing::TreeFootprint& after, const fs::path& to,
                    const host::FileCounts* counts) {
  int64_t made = 0;
  for (const auto& [path, what] : before) {
    const auto now = after.find(path);
    Expect(now != after.end() && now->second == what);
  }
  for (const auto& [path, what] : after) {
    if (before.count(path)) continue;
    Expect(IsBelowOrAbove(path, to));
    if (what != "folder") ++made;
  }
  if (counts) Expect(made == counts->added);
}

void RunImport(const Scratch& scratch, const Import& import) {
  const auto outsideBefore = fuzzing::FootprintOf(scratch.outside());
  const auto sourceBefore = fuzzing::FootprintOf(scratch.source());
  const auto filesBefore = fuzzing::FootprintOf(scratch.fileSystem());
  const auto entriesBefore = DeviceEntries(scratch.device());

  host::FileCounts counts;
  bool committed = false;
  bool placed = false;  // every staged entry moved into fs/
  {
    std::string error;
    auto session = host::ImportSession::Open(scratch.device(), error);
    Expect(session != nullptr);
    host::ImportOptions options;
    options.deviceFolder = import.to;
    CountingLog log;
    host::ImportFailure failure;
    const bool imported = host::ImportFiles(*session, import.input, options, log, counts, failure);
    if (!imported) Expect(!failure.message.empty());
    Expect(log.skipped == counts.skipped);
    if (imported && import.commit) {
      placed = session->Commit(error);
      committed = session->Committed();
      if (!placed) Expect(!error.empty());
    }
  }

  Expect(fuzzing::FootprintOf(scratch.outside()) == outsideBefore);
  Expect(fuzzing::FootprintOf(scratch.source()) == sourceBefore);
  Expect(DeviceEntries(scratch.device()) == entriesBefore);
  const auto filesAfter = fuzzing::FootprintOf(scratch.fileSystem());
  if (!committed) {
    Expect(filesAfter == filesBefore);
    return;
  }
  const auto to = host::DeviceRelativePath(import.to);
  Expect(to.has_value());
  CheckCommitted(filesBefore, filesAfter, *to, placed ? &counts : nullptr);
}

// What a device folder holds, to tell the scratch device from a fresh copy
// of the template.
struct DeviceState {
  std::vector<std::string> entries;  // the names right below the device folder
  std::string settings;              // device.json's bytes
  std::string store;                 // store.db's bytes
  fuzzing::TreeFootprint files;      // of fs/
  bool operator==(const DeviceState&) const = default;
};

DeviceState StateOf(const fs::path& device) {
  return {DeviceEntries(device), fuzzing::FileBytes(device / "device.json"), fuzzing::FileBytes(device / "store.db"),
          fuzzing::FootprintOf(device / "fs")};
}

// Replaces `folder` by a copy of `from`. libFuzzer's timeout timer is a
// SIGALRM every few seconds, its handler set without SA_RESTART, and the
// library's copy gives up at the EINTR that now and then follows: so an
// interrupted renewal is begun again. Any other failure names the folder and
// the error before it ends the run, since the input that meets it is seldom
// the one that left the folder so.
void Renew(const fs::path& from, const fs::path& folder) {
  constexpr int kMostAttempts = 16;
  std::error_code ec;
  for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
    ec.clear();
    fs::remove_all(folder, ec);
    if (!ec) fs::copy(from, folder, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec != std::errc::interrupted) break;
  }
  if (ec) std::fprintf(stderr, "bringing %s back: %s\n", folder.c_str(), ec.message().c_str());
  Expect(!ec);
}

// Makes the scratch device hold what a fresh copy of the template holds,
// writing again only what the last input changed (store.db after a commit,
// fs/ after a commit or what the input put there): copying the whole
// device for every input took longer than the import.
void ResetDevice(const Scratch& scratch) {
  static const DeviceState pristine = StateOf(scratch.pristine());
  const DeviceState now = StateOf(scratch.device());
  if (now.entries != pristine.entries || now.settings != pristine.settings) {
    Renew(scratch.pristine(), scratch.device());
    return;
  }
  if (now.store != pristine.store) {
    std::ofstream(scratch.device() / "store.db", std::ios::binary | std::ios::trunc) << pristine.store;
    Expect(fuzzing::FileBytes(scratch.device() / "store.db") == pristine.store);
  }
  if (now.files != pristine.files) Renew(scratch.pristine() / "fs", scratch.fileSystem());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Scratch& scratch = TheScratch();
  std::error_code ec;
  for (const auto& folder : {scratch.source(), scratch.outside()}) fs::remove_all(folder, ec);
  ResetDevice(scratch);
  fs::create_directories(scratch.source(), ec);
  fs::create_directories(scratch.outside(), ec);
  std::ofstream(scratch.outside() / "keep.txt") << "host file";

  const Import import = Furnish(scratch, std::string_view(reinterpret_cast<const char*>(data), size));
  RunImport(scratch, import);
  return 0;
}
