#include "tools/finder-device/import_command.h"

#include <unistd.h>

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
  ~ConsoleLog() override { ClearProgress(); }

  void ItemSkipped(std::string_view file, std::string_view item, std::string_view why) override {
    ClearProgress();
    std::fprintf(stderr, "%.*s: %.*s: %.*s\n", static_cast<int>(file.size()), file.data(),
                 static_cast<int>(item.size()), item.data(), static_cast<int>(why.size()), why.data());
  }

  void Progress(std::string_view file, int64_t done) override {
    if (!terminal_ || done % kProgressStep != 0) return;
    std::fprintf(stderr, "\r%.*s: %lld items", static_cast<int>(file.size()), file.data(),
                 static_cast<long long>(done));
    std::fflush(stderr);
    showing_ = true;
  }

  void ClearProgress() {
    if (!showing_) return;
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

}  // namespace

bool ReadImportOption(int argc, char** argv, int& i, host::ImportOptions& options, std::string& error) {
  const std::string_view arg = argv[i];
  std::u16string* target = arg == "--to"       ? &options.deviceFolder
                           : arg == "--store"  ? &options.store
                           : arg == "--folder" ? &options.folder
                                               : nullptr;
  if (!target) return false;
  if (i + 1 >= argc) {
    error = std::string(arg) + " needs a value";
    return true;
  }
  auto value = Utf8ToUtf16(argv[++i]);
  if (!value || value->empty()) {
    error = std::string(arg) + ": expected a non-empty UTF-8 text";
    return true;
  }
  if (arg == "--folder" && (value->front() == u'\\' || value->back() == u'\\' || value->find(u"\\\\") != std::u16string::npos)) {
    error = "--folder: a folder path is names joined by \\ (\"Inbox\\Work\")";
    return true;
  }
  *target = std::move(*value);
  return true;
}

int RunImport(const std::filesystem::path& dir, const std::vector<ImportGroup>& groups) {
  host::StopImportOnSignals();
  RemoveAbandonedDevices(dir);
  std::string error;
  auto session = host::ImportSession::Open(dir, error);
  if (!session) return Fail(error);
  ConsoleLog log;
  std::string report;
  for (const auto& group : groups) {
    for (const auto& input : group.inputs) {
      host::FileCounts counts;
      host::ImportFailure failure;
      if (!group.format->import(*session, input, group.options, log, counts, failure)) {
        log.ClearProgress();
        return Fail(failure.message + " (nothing was imported)");
      }
      log.ClearProgress();
      report += CountsLine(input, counts);
    }
  }
  if (!session->Commit(error)) return Fail(error + (session->Committed() ? "" : " (nothing was imported)"));
  std::fputs(report.c_str(), stdout);
  return 0;
}

int RestoreDevice(const std::filesystem::path& dir) {
  RemoveAbandonedDevices(dir);
  std::string error;
  auto session = host::ImportSession::Open(dir, error);
  if (!session) return Fail(error);
  return 0;
}

namespace {

constexpr std::string_view kStagingMark = ".importing-";

}  // namespace

std::filesystem::path StagingDevice(const std::filesystem::path& dir) {
  const std::filesystem::path target = std::filesystem::absolute(dir).lexically_normal();
  const std::filesystem::path name = target.has_filename() ? target.filename() : target.parent_path().filename();
  const std::filesystem::path parent = target.has_filename() ? target.parent_path() : target.parent_path().parent_path();
  return parent / ("." + name.string() + std::string(kStagingMark) + std::to_string(getpid()));
}

void RemoveAbandonedDevices(const std::filesystem::path& dir) {
  const std::filesystem::path own = StagingDevice(dir);
  const std::string prefix = own.filename().string().substr(0, own.filename().string().rfind(kStagingMark)) +
                             std::string(kStagingMark);
  std::error_code ec;
  std::vector<std::filesystem::path> abandoned;
  for (std::filesystem::directory_iterator it(own.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(prefix) && host::LeftByEndedProcess(std::string_view(name).substr(prefix.size())))
      abandoned.push_back(it->path());
  }
  for (const auto& path : abandoned) std::filesystem::remove_all(path, ec);
}

}  // namespace finder_device
