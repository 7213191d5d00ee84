// Maildir folders: one file per message in new/ and cur/, taken in the
// order of their names (which begin with the delivery time). Subfolders go
// to subfolders of the store's folder: Maildir++ folders (".Work.Projects"
// beside cur/ and new/ becomes "Inbox\Work\Projects") and Maildirs nested
// as plain folders ("Work/Projects/cur").

#include <algorithm>
#include <system_error>

#include "host/import/import_text.h"
#include "host/import/importers.h"
#include "host/import/mime_message.h"

namespace host {

namespace fs = std::filesystem;

namespace {

bool IsMaildir(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir / "cur", ec) || fs::is_directory(dir / "new", ec);
}

std::vector<fs::path> SortedEntries(const fs::path& dir) {
  std::vector<fs::path> entries;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Maildir's "info" after ":2,": S marks a message that was read.
bool WasRead(const fs::path& file) {
  const std::string name = file.filename().string();
  const auto info = name.rfind(":2,");
  return info != std::string::npos && name.find('S', info + 3) != std::string::npos;
}

class MaildirImport {
 public:
  MaildirImport(ImportSession& session, const fs::path& root, const ImportOptions& options, ImportLog& log,
                FileCounts& counts)
      : session_(session), root_(root), options_(options), log_(log), counts_(counts) {}

  // False, with `failure`, only when the store fails.
  bool Folder(const fs::path& dir, const std::u16string& folderPath, ImportFailure& failure);

 private:
  bool Message(const fs::path& file, int64_t folderId, ImportFailure& failure);

  ImportSession& session_;
  const fs::path& root_;
  const ImportOptions& options_;
  ImportLog& log_;
  FileCounts& counts_;
  int64_t seen_ = 0;
};

bool MaildirImport::Message(const fs::path& file, int64_t folderId, ImportFailure& failure) {
  const std::string item = file.lexically_relative(root_).string();
  std::string bytes;
  ImportFailure unreadable;
  std::string why;
  std::optional<ParsedMessage> parsed;
  if (!ReadInputFile(file, bytes, unreadable)) why = unreadable.message.substr(file.string().size() + 2);
  else parsed = ParseMessage(bytes, HostFileTime(file), why);
  if (!parsed) {
    ++counts_.skipped;
    log_.ItemSkipped(root_.string(), item, why);
    return true;
  }
  if (WasRead(file)) parsed->item.record.flags = kMessageRead;
  std::string error;
  if (!session_.AddMessage(options_.store, folderId, parsed->item, parsed->key, counts_, error)) {
    failure.message = error;
    return false;
  }
  log_.Progress(root_.string(), ++seen_);
  return true;
}

bool MaildirImport::Folder(const fs::path& dir, const std::u16string& folderPath, ImportFailure& failure) {
  std::string error;
  const auto folderId = session_.Folder(options_.store, folderPath, error);
  if (!folderId) {
    failure.message = error;
    return false;
  }
  for (const char* part : {"new", "cur"}) {
    for (const auto& file : SortedEntries(dir / part)) {
      std::error_code ec;
      // Names beginning with a dot are not messages.
      if (file.filename().string().starts_with('.') || !fs::is_regular_file(file, ec)) continue;
      if (!Message(file, *folderId, failure)) return false;
    }
  }
  for (const auto& entry : SortedEntries(dir)) {
    const std::string name = entry.filename().string();
    if (name == "cur" || name == "new" || name == "tmp" || name == "." || name == ".." || !IsMaildir(entry)) continue;
    std::error_code ec;
    if (fs::is_symlink(entry, ec)) continue;  // links are not followed
    std::string sub = name;
    if (sub.starts_with('.')) {
      // Maildir++ keeps every subfolder at the top, its path in dots; only
      // the top folder holds them.
      if (dir != root_) continue;
      sub = sub.substr(1);
      std::replace(sub.begin(), sub.end(), '.', '\\');
    }
    if (!Folder(entry, folderPath + u"\\" + LenientUtf16(sub), failure)) return false;
  }
  return true;
}

}  // namespace

bool ImportMaildir(ImportSession& session, const fs::path& input, const ImportOptions& options, ImportLog& log,
                   FileCounts& counts, ImportFailure& failure) {
  if (!IsMaildir(input)) {
    failure.message = input.string() + ": not a Maildir (no cur or new folder in it)";
    return false;
  }
  MaildirImport import(session, input, options, log, counts);
  return import.Folder(input, options.folder, failure);
}

}  // namespace host
