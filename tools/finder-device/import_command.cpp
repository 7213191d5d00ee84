/*
 * Resolves all the import groups against one open device session: a first pass checks phone and
 * inputs, a second runs the formats' import functions, and a single commit ends it. Counts gather
 * in a string and reach standard output only after that commit, while skipped items and notes go
 * to standard error at once. Options are read through a table that ties each spelling to a use bit
 * and a field. Staging folders carry the process id in their name, and the clean-up derives its
 * search prefix from that same name.
 */
#include "tools/finder-device/import_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "base/text.h"
#include "host/import/file_staging.h"
#include "host/import/import_stop.h"

namespace finder_device {

namespace {

// Skipped items go to standard error as they come; on a terminal a progress
// line counts the items of a long input.
class ConsoleLog : public host::ImportLog {
 public:
  ConsoleLog() : terminal_(isatty(STDERR_FILENO) == 1) {}
  // An exception leaving an import unwinds through here before main's handler prints, so its
  // message starts on an empty line.
  ~ConsoleLog() override { ClearProgress(); }

  void ItemSkipped(std::string_view file, std::string_view item, std::string_view why) override {
    // The progress line has no newline, so without this the message would be appended to it.
    ClearProgress();
    std::fprintf(stderr, "%.*s: %.*s: %.*s\n", static_cast<int>(file.size()), file.data(),
                 static_cast<int>(item.size()), item.data(), static_cast<int>(why.size()), why.data());
  }

  void Note(std::string_view file, std::string_view text) override {
    ClearProgress();
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(file.size()), file.data(), static_cast<int>(text.size()),
                 text.data());
  }

  void ItemNoted(std::string_view file, std::string_view item, std::string_view what) override {
    ItemSkipped(file, item, what);
  }

  void Progress(std::string_view file, int64_t done) override {
    // With a step of 500, counts 500 and 1000 are drawn and 501 is not.
    if (!terminal_ || done % kProgressStep != 0) return;
    std::fprintf(stderr, "\r%.*s: %lld items", static_cast<int>(file.size()), file.data(),
                 static_cast<long long>(done));
    std::fflush(stderr);
    showing_ = true;
  }

  void ClearProgress() {
    if (!showing_) return;
    // Return to column 0, then erase to the end of the line; the cursor stays there for the next
    // text.
    std::fputs("\r\033[K", stderr);
    showing_ = false;
  }

 private:
  static constexpr int64_t kProgressStep = 500;
  bool terminal_;
  bool showing_ = false;
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "finder-device: %s\n", message.c_str());
  return 1;
}

std::string CountsLine(const std::filesystem::path& input, const host::FileCounts& counts) {
  return input.string() + ": " + std::to_string(counts.added) + " added, " + std::to_string(counts.updated) +
         " updated, " + std::to_string(counts.unchanged) + " unchanged, " + std::to_string(counts.skipped) +
         " skipped\n";
}

struct ImportOptionSpelling {
  std::string_view name;
  unsigned use;  // the ImportOptionUse bit
  // A pointer to member lets one parser fill whichever field the matching row names.
  std::u16string host::ImportOptions::*field;
};

constexpr ImportOptionSpelling kImportOptions[] = {
    {"--to", host::kUsesDeviceFolder, &host::ImportOptions::deviceFolder},
    {"--store", host::kUsesStore, &host::ImportOptions::store},
    {"--folder", host::kUsesFolder, &host::ImportOptions::folder},
};

// The formats that take an option, for the message of one given to another.
std::string FormatsTaking(unsigned use) {
  std::string names;
  for (const auto& format : host::ImportFormats())
    if (format.options & use) names += (names.empty() ? "" : ", ") + std::string(format.name);
  return names;
}

// The value must not be empty, since front() and back() need a character; ReadImportOption checks
// that first. Inbox\Work passes, while a leading, trailing or doubled backslash fails.
bool IsFolderPath(const std::u16string& value) {
  return value.front() != u'\\' && value.back() != u'\\' && value.find(u"\\\\") == std::u16string::npos;
}

}  // namespace

// True means the argument was recognised, not that it was accepted, so callers must look at
// `error` as well. On success i rests on the value, and the caller's own loop increment steps past
// it.
bool ReadImportOption(int argc, char** argv, int& i, ImportGroup& group, std::string& error) {
  const std::string_view arg = argv[i];
  const ImportOptionSpelling* option = nullptr;
  for (const auto& known : kImportOptions)
    if (known.name == arg) option = &known;
  if (!option) return false;
  // Tested before the value, so an option given to the wrong format is reported as such even when
  // its value is missing too.
  if (!(group.format->options & option->use)) {
    error = std::string(arg) + " does not apply to " + std::string(group.format->name) + " (it applies to " +
            FormatsTaking(option->use) + ")";
    return true;
  }
  if (i + 1 >= argc) {
    error = std::string(arg) + " needs a value";
    return true;
  }
  auto value = Utf8ToUtf16(argv[++i]);
  if (!value || value->empty()) {
    error = std::string(arg) + ": expected a non-empty UTF-8 text";
    return true;
  }
  if (option->use == host::kUsesFolder && !IsFolderPath(*value)) {
    error = "--folder: a folder path is names joined by \\ (\"Inbox\\Work\")";
    return true;
  }
  // A repeated option overwrites the earlier value, so the last one wins.
  group.options.*option->field = std::move(*value);
  return true;
}

namespace {

// As the phone test of the program finds it: a line named "Cellular Line"
// that fails none of the test's steps.
bool HasPhone(const host::DeviceSettings& settings) {
  // A list of lines, when there is one, overrides the plain phone flag; an empty list therefore
  // means no phone.
  if (!settings.lines) return settings.phone;
  return std::any_of(settings.lines->begin(), settings.lines->end(), [](const host::TelephonyLine& line) {
    return line.name == u"Cellular Line" && line.fail.empty();
  });
}

constexpr const char* kNoPhone =
    "the device has no phone, and only a device with a phone is searched for text messages and calls: make one "
    "with \"finder-device create DIR --phone --import sms-xml FILE...\" (or \"phone\": true in its device.json "
    "or fixture)";

// An input a format may read: a regular file, or a folder for a format that
// reads folders. A FIFO or a device is refused here, before anything opens
// it. A path that is not there is left to the format's own message.
bool CheckInput(const host::ImportFormat& format, const std::filesystem::path& input, std::string& error) {
  struct stat status {};
  // stat follows symbolic links, so a link to a regular file passes.
  if (::stat(input.c_str(), &status) != 0) return true;
  if (S_ISREG(status.st_mode) || (format.readsFolders && S_ISDIR(status.st_mode))) return true;
  error = input.string() + (format.readsFolders ? ": not a regular file or folder" : ": not a regular file");
  return false;
}

}  // namespace

int RunImport(const std::filesystem::path& dir, const std::vector<ImportGroup>& groups) {
  host::StopImportOnSignals();
  RemoveAbandonedDevices(dir);
  std::string error;
  // Opened before the checks because the phone test reads the settings from the session.
  auto session = host::ImportSession::Open(dir, error);
  if (!session) return Fail(error);
  // This pass finishes for all groups before the first import starts, so a bad last input is
  // refused before any work is done.
  for (const auto& group : groups) {
    if (group.format->bringsPhoneItems && !HasPhone(session->TheDevice().settings))
      return Fail(std::string(kNoPhone) + " (nothing was imported)");
    for (const auto& input : group.inputs)
      if (!CheckInput(*group.format, input, error)) return Fail(error + " (nothing was imported)");
  }
  ConsoleLog log;
  std::string report;
  for (const auto& group : groups) {
    for (const auto& input : group.inputs) {
      host::FileCounts counts;
      host::ImportFailure failure;
      // One failure ends the whole run: returning here skips Commit, which also drops what earlier
      // inputs brought in.
      if (!group.format->import(*session, input, group.options, log, counts, failure)) {
        log.ClearProgress();
        return Fail(failure.message + " (nothing was imported)");
      }
      log.ClearProgress();
      report += CountsLine(input, counts);
    }
  }
  // Commit can report an error after the data has gone in; Committed() tells the two cases apart,
  // so the message claims nothing was imported only when that holds.
  if (!session->Commit(error)) return Fail(error + (session->Committed() ? "" : " (nothing was imported)"));
  std::fputs(report.c_str(), stdout);
  return 0;
}

int RestoreDevice(const std::filesystem::path& dir) {
  RemoveAbandonedDevices(dir);
  std::string error;
  // Opening the session is what does the restoring, so there is nothing to commit afterwards.
  auto session = host::ImportSession::Open(dir, error);
  if (!session) return Fail(error);
  return 0;
}

namespace {

constexpr std::string_view kStagingMark = ".importing-";

}  // namespace

// A trailing slash leaves an empty filename, so name and parent are then taken one level up. For
// process 42, both /tmp/dev and /tmp/dev/ give /tmp/.dev.importing-42, a sibling of the target
// that can be renamed into place.
std::filesystem::path StagingDevice(const std::filesystem::path& dir) {
  const std::filesystem::path target = std::filesystem::absolute(dir).lexically_normal();
  const std::filesystem::path name = target.has_filename() ? target.filename() : target.parent_path().filename();
  const std::filesystem::path parent = target.has_filename() ? target.parent_path() : target.parent_path().parent_path();
  return parent / ("." + name.string() + std::string(kStagingMark) + std::to_string(getpid()));
}

void RemoveAbandonedDevices(const std::filesystem::path& dir) {
  const std::filesystem::path own = StagingDevice(dir);
  // Searches from the right because the device's own name may contain the mark; .dev.importing-42
  // gives the prefix .dev.importing-.
  const std::string prefix = own.filename().string().substr(0, own.filename().string().rfind(kStagingMark)) +
                             std::string(kStagingMark);
  std::error_code ec;
  std::vector<std::filesystem::path> abandoned;
  for (std::filesystem::directory_iterator it(own.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // What follows the prefix, such as 42, decides whether the folder's maker has ended.
    if (name.starts_with(prefix) && host::LeftByEndedProcess(std::string_view(name).substr(prefix.size())))
      abandoned.push_back(it->path());
  }
  // Removed after the scan, since deleting entries during it could disturb the iteration. Failures
  // are ignored, and the remaining folders are still tried.
  for (const auto& path : abandoned) std::filesystem::remove_all(path, ec);
}

}  // namespace finder_device
