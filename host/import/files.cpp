// A host folder's tree copied into the device's file system, below the
// device folder the options name. Names are kept as the bytes they are (the
// device reads host names losslessly), files keep their modification times,
// links are copied as links and never followed. A file already there is
// left as it is; one that cannot be read is named and skipped.

#include <algorithm>
#include <system_error>

#include "base/text.h"
#include "host/fs/host_path.h"
#include "host/import/importers.h"

namespace host {

namespace fs = std::filesystem;

namespace {

class TreeCopy {
 public:
  TreeCopy(ImportSession& session, const fs::path& input, ImportLog& log, FileCounts& counts)
      : session_(session), input_(input), log_(log), counts_(counts) {}

  // Copies `source` to `target`; false, with `failure`, when a folder of the
  // device cannot be made.
  bool Entry(const fs::path& source, const fs::path& target, ImportFailure& failure);

 private:
  bool Folder(const fs::path& source, const fs::path& target, ImportFailure& failure);
  void File(const fs::path& source, const fs::path& target);
  void Link(const fs::path& source, const fs::path& target);
  void Skip(const fs::path& source, const std::string& why) {
    ++counts_.skipped;
    log_.ItemSkipped(input_.string(), source.lexically_relative(input_).string(), why);
  }

  ImportSession& session_;
  const fs::path& input_;
  ImportLog& log_;
  FileCounts& counts_;
  int64_t seen_ = 0;
};

bool TreeCopy::Entry(const fs::path& source, const fs::path& target, ImportFailure& failure) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(source, ec);
  if (ec) {
    Skip(source, "cannot be read: " + ec.message());
    return true;
  }
  switch (status.type()) {
    case fs::file_type::directory: return Folder(source, target, failure);
    case fs::file_type::regular: File(source, target); break;
    case fs::file_type::symlink: Link(source, target); break;
    default: Skip(source, "not a file, folder or link"); break;
  }
  log_.Progress(input_.string(), ++seen_);
  return true;
}

bool TreeCopy::Folder(const fs::path& source, const fs::path& target, ImportFailure& failure) {
  std::error_code ec;
  bool made = false;
  if (!fs::is_directory(target, ec)) {
    if (fs::exists(fs::symlink_status(target, ec))) {
      Skip(source, "the device has a file of that name");
      return true;
    }
    if (!fs::create_directory(target, ec)) {
      failure.message = "cannot make the device folder " + target.string() + ": " + ec.message();
      return false;
    }
    session_.RecordCreatedPath(target);
    made = true;
  }
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
  if (ec) {
    Skip(source, "cannot be read: " + ec.message());
    return true;
  }
  std::sort(entries.begin(), entries.end());
  for (const auto& entry : entries)
    if (!Entry(entry, target / entry.filename(), failure)) return false;
  // A folder made here gets its source's time once its entries are in.
  if (made) fs::last_write_time(target, fs::last_write_time(source, ec), ec);
  return true;
}

void TreeCopy::File(const fs::path& source, const fs::path& target) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(target, ec))) {
    ++counts_.alreadyThere;
    return;
  }
  // The copy is recorded first, so that a partial one goes with a failed import.
  session_.RecordCreatedPath(target);
  if (!fs::copy_file(source, target, fs::copy_options::none, ec)) {
    std::error_code ignored;
    fs::remove(target, ignored);
    Skip(source, "cannot be copied: " + ec.message());
    return;
  }
  fs::last_write_time(target, fs::last_write_time(source, ec), ec);
  ++counts_.added;
}

void TreeCopy::Link(const fs::path& source, const fs::path& target) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(target, ec))) {
    ++counts_.alreadyThere;
    return;
  }
  const fs::path link = fs::read_symlink(source, ec);
  if (ec) {
    Skip(source, "cannot be read: " + ec.message());
    return;
  }
  fs::create_symlink(link, target, ec);
  if (ec) {
    Skip(source, "cannot be copied: " + ec.message());
    return;
  }
  session_.RecordCreatedPath(target);
  ++counts_.added;
}

}  // namespace

bool ImportFiles(ImportSession& session, const fs::path& input, const ImportOptions& options, ImportLog& log,
                 FileCounts& counts, ImportFailure& failure) {
  const auto targetFolder = DevicePathBelow(session.TheDevice().FileSystemRoot(), options.deviceFolder);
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
  // The folders of the device path are made as needed.
  fs::path made = session.TheDevice().FileSystemRoot();
  for (const auto& component : targetFolder->lexically_relative(made)) {
    made /= component;
    if (fs::is_directory(made, ec)) continue;
    if (!fs::create_directory(made, ec)) {
      failure.message = "cannot make the device folder " + made.string() + ": " + ec.message();
      return false;
    }
    session.RecordCreatedPath(made);
  }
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
      if (!copy.Entry(entry, *targetFolder / entry.filename(), failure)) return false;
    return true;
  }
  return copy.Entry(input, *targetFolder / input.filename(), failure);
}

}  // namespace host
