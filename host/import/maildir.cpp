// Maildir folders: one file per message in new/ and cur/, taken in the
// order of their names (which begin with the delivery time). Subfolders go
// to subfolders of the store's folder: Maildir++ folders (".Work.Projects"
// beside cur/ and new/ becomes "Inbox\Work\Projects") and Maildirs nested
// as plain folders ("Work/Projects/cur"). A subfolder with the name of a
// standard folder (".Sent", ".Trash") is that standard folder of the store.
//
// No symbolic link in the Maildir is followed: a link, FIFO or other entry
// that is not a file where a message would be, or not a folder where a
// folder of messages would be, is named and skipped.

#include <algorithm>

#include "host/import/import_text.h"
#include "host/import/importers.h"
#include "host/import/input_folder.h"
#include "host/import/mail_folders.h"
#include "host/import/mime_message.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// Maildirs nested as plain folders are read this deep, no deeper: each
// level makes a folder of the store whose path holds every level above.
constexpr int kDeepestNesting = 32;

const FolderEntry* FindEntry(const std::vector<FolderEntry>& entries, std::string_view name) {
  for (const auto& entry : entries)
    if (entry.name == name) return &entry;
  return nullptr;
}

// A folder with a cur/ or new/ in it (as a folder, or as anything else,
// which is then named when it is not read).
bool IsMaildir(const std::vector<FolderEntry>& entries) {
  return FindEntry(entries, "cur") || FindEntry(entries, "new");
}

// Maildir's "info" after ":2,": S marks a message that was read.
bool WasRead(const std::string& name) {
  const auto info = name.rfind(":2,");
  return info != std::string::npos && name.find('S', info + 3) != std::string::npos;
}

// The folder path of the Maildir++ folder `name` (".Work.Projects" is
// "Work\Projects"); empty names between dots are left out.
std::string MaildirPlusPlusPath(std::string_view name) {
  std::string path;
  for (std::size_t from = 1; from <= name.size();) {
    const auto dot = std::min(name.find('.', from), name.size());
    if (dot > from) path += (path.empty() ? "" : "\\") + std::string(name.substr(from, dot - from));
    from = dot + 1;
  }
  return path;
}

// "a/b" from "a" and "b"; "b" when `folder` is empty (the Maildir itself).
std::string ItemPath(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

class MaildirImport {
 public:
  MaildirImport(ImportSession& session, const std::string& root, const ImportOptions& options, ImportLog& log,
                FileCounts& counts)
      : session_(session), root_(root), options_(options), rootFolder_(MailFolderPath(options.folder)), log_(log),
        counts_(counts) {}

  // The Maildir `dir` (at `item` below the one given, "" for itself, with
  // `entries` its own) into the store's folder for `relative`, the folder
  // path below the Maildir given ("" for itself, "Work\Projects"). False,
  // with `failure`, only when the store fails.
  bool Folder(const InputFolder& dir, const std::vector<FolderEntry>& entries, const std::string& item,
              const std::u16string& relative, ImportFailure& failure);

  void Report() const { unsearched_.Report(root_, log_); }

 private:
  bool Messages(const InputFolder& dir, const std::string& item, int64_t folderId, const std::u16string& folderPath,
                ImportFailure& failure);
  bool Message(const InputFolder& dir, const std::string& name, const std::string& item, int64_t folderId,
               const std::u16string& folderPath, ImportFailure& failure);
  bool Subfolders(const InputFolder& dir, const std::vector<FolderEntry>& entries, const std::string& item,
                  const std::u16string& relative, ImportFailure& failure);
  std::u16string StoreFolder(const std::u16string& relative) const;
  void Skip(const std::string& item, const std::string& why) {
    ++counts_.skipped;
    log_.ItemSkipped(root_, item, why);
  }

  ImportSession& session_;
  const std::string& root_;
  const ImportOptions& options_;
  const std::u16string rootFolder_;
  ImportLog& log_;
  FileCounts& counts_;
  UnsearchedFolders unsearched_;
  int64_t seen_ = 0;
  int depth_ = 0;  // of the folder being read below the Maildir given
};

std::u16string MaildirImport::StoreFolder(const std::u16string& relative) const {
  if (relative.empty()) return rootFolder_;
  return MapToStandardFolder(relative).value_or(rootFolder_ + u"\\" + relative);
}

bool MaildirImport::Message(const InputFolder& dir, const std::string& name, const std::string& item,
                            int64_t folderId, const std::u16string& folderPath, ImportFailure& failure) {
  std::string bytes, why;
  FileTime modified{};
  std::optional<ParsedMessage> parsed;
  if (dir.ReadFile(name, bytes, modified, why)) parsed = ParseMessage(bytes, modified, why);
  if (!parsed) {
    Skip(item, why);
    return true;
  }
  if (WasRead(name)) parsed->item.record.flags = kMessageRead;
  std::string error;
  const int64_t added = counts_.added;
  if (!session_.AddMessage(options_.store, folderId, parsed->item, parsed->key, counts_, error)) {
    failure.message = error;
    return false;
  }
  unsearched_.Added(folderPath, counts_.added - added);
  log_.Progress(root_, ++seen_);
  return true;
}

bool MaildirImport::Messages(const InputFolder& dir, const std::string& item, int64_t folderId,
                             const std::u16string& folderPath, ImportFailure& failure) {
  std::vector<FolderEntry> entries;
  std::string why;
  if (!dir.Entries(entries, why)) {
    Skip(item, "cannot read: " + why);
    return true;
  }
  for (const auto& entry : entries) {
    // Names beginning with a dot are not messages.
    if (entry.name.starts_with('.')) continue;
    const std::string path = ItemPath(item, entry.name);
    if (entry.kind != EntryKind::File) Skip(path, NotAFileReason(entry.mode));
    else if (!Message(dir, entry.name, path, folderId, folderPath, failure)) return false;
  }
  return true;
}

bool MaildirImport::Folder(const InputFolder& dir, const std::vector<FolderEntry>& entries, const std::string& item,
                           const std::u16string& relative, ImportFailure& failure) {
  const std::u16string folderPath = StoreFolder(relative);
  std::string error;
  const auto folderId = session_.Folder(options_.store, folderPath, error);
  if (!folderId) {
    failure.message = error;
    return false;
  }
  for (const char* part : {"new", "cur"}) {
    if (!FindEntry(entries, part)) continue;
    std::string why;
    const auto messages = dir.Folder(part, why);
    if (!messages) Skip(ItemPath(item, part), why);
    else if (!Messages(*messages, ItemPath(item, part), *folderId, folderPath, failure)) return false;
  }
  return Subfolders(dir, entries, item, relative, failure);
}

bool MaildirImport::Subfolders(const InputFolder& dir, const std::vector<FolderEntry>& entries,
                               const std::string& item, const std::u16string& relative, ImportFailure& failure) {
  for (const auto& entry : entries) {
    const std::string& name = entry.name;
    if (name == "cur" || name == "new" || name == "tmp") continue;
    if (entry.kind == EntryKind::File) continue;  // the mail program's own files
    // Maildir++ keeps every subfolder at the top, its path in dots; only the
    // top folder holds them.
    const bool maildirPlusPlus = name.starts_with('.');
    if (maildirPlusPlus && !item.empty()) continue;
    const std::string path = ItemPath(item, name);
    if (entry.kind == EntryKind::Other) {
      Skip(path, NotAFileReason(entry.mode));
      continue;
    }
    std::string why;
    const auto sub = dir.Folder(name, why);
    std::vector<FolderEntry> subEntries;
    if (!sub || !sub->Entries(subEntries, why)) {
      Skip(path, why);
      continue;
    }
    if (!IsMaildir(subEntries)) continue;
    if (depth_ == kDeepestNesting) {
      Skip(path, "a Maildir nested deeper than " + std::to_string(kDeepestNesting) + " folders (not read)");
      continue;
    }
    const std::string subPath = maildirPlusPlus ? MaildirPlusPlusPath(name) : name;
    if (subPath.empty()) {
      Skip(path, "a Maildir++ folder without a name");
      continue;
    }
    const std::u16string subRelative = (relative.empty() ? u"" : relative + u"\\") + LenientUtf16(subPath);
    ++depth_;
    if (!Folder(*sub, subEntries, path, subRelative, failure)) return false;
    --depth_;
  }
  return true;
}

}  // namespace

bool ImportMaildir(ImportSession& session, const fs::path& input, const ImportOptions& options, ImportLog& log,
                   FileCounts& counts, ImportFailure& failure) {
  const std::string root = input.string();
  if (!MailGoesIntoStore(root, options.store, failure)) return false;
  std::string why;
  const auto dir = InputFolder::Open(input, why);
  std::vector<FolderEntry> entries;
  if (!dir || !dir->Entries(entries, why) || !IsMaildir(entries)) {
    failure.message = root + ": not a Maildir (no cur or new folder in it)";
    return false;
  }
  MaildirImport import(session, root, options, log, counts);
  if (!import.Folder(*dir, entries, "", u"", failure)) return false;
  import.Report();
  return true;
}

}  // namespace host
