// Single messages saved as files (.eml), or a folder of them (every entry
// whose name ends in ".eml", in the order of their names). In a folder no
// symbolic link is followed: an .eml entry that is not a regular file is
// named and skipped.

#include <system_error>

#include "host/import/import_text.h"
#include "host/import/importers.h"
#include "host/import/input_folder.h"
#include "host/import/mail_folders.h"
#include "host/import/mime_message.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// Puts parsed messages into the one mail folder that the options name, for a single file and for a
// folder of files alike. It keeps references to the session, options and counts, which must
// outlive it.
class EmlImport {
 public:
  EmlImport(ImportSession& session, const ImportOptions& options, FileCounts& counts)
      : session_(session), options_(options), folder_(MailFolderPath(options.folder)), counts_(counts) {}

  bool Add(const ParsedMessage& parsed, ImportFailure& failure) {
    std::string error;
    // AddMessage updates the shared counts itself, so the difference from this value is what this
    // one message added.
    const int64_t added = counts_.added;
    // The folder is asked for with the first message and its id kept, so an input without a usable
    // message never asks for one.
    if (!folderId_) folderId_ = session_.Folder(options_.store, folder_, error);
    if (!folderId_ || !session_.AddMessage(options_.store, *folderId_, parsed.item, parsed.key, counts_, error)) {
      failure.message = error;
      return false;
    }
    unsearched_.Added(folder_, counts_.added - added);
    return true;
  }

  void Report(std::string_view file, ImportLog& log) const { unsearched_.Report(file, log); }

 private:
  ImportSession& session_;
  const ImportOptions& options_;
  const std::u16string folder_;
  FileCounts& counts_;
  std::optional<int64_t> folderId_;
  UnsearchedFolders unsearched_;
};

// An entry that cannot be read or parsed is logged, counted as skipped and passed over; only an
// unreadable directory or a failed Add ends the import.
bool ImportFolder(const InputFolder& dir, const std::string& name, EmlImport& import, ImportLog& log,
                  FileCounts& counts, ImportFailure& failure) {
  std::vector<FolderEntry> entries;
  std::string why;
  if (!dir.Entries(entries, why)) {
    failure.message = name + ": cannot read: " + why;
    return false;
  }
  int64_t seen = 0;
  for (const auto& entry : entries) {
    // "Note.EML" matches too. Other names are passed over without being counted as skipped.
    if (AsciiLower(fs::path(entry.name).extension().string()) != ".eml") continue;
    std::string bytes;
    FileTime modified{};
    std::optional<ParsedMessage> parsed;
    // Whichever step fails leaves `parsed` empty and its reason in `why`. An entry that is not a
    // file is never read.
    if (entry.kind != EntryKind::File) why = NotAFileReason(entry.mode);
    else if (dir.ReadFile(entry.name, bytes, modified, why)) parsed = ParseMessage(bytes, modified, why);
    if (!parsed) {
      ++counts.skipped;
      log.ItemSkipped(name, entry.name, why);
      continue;
    }
    if (!import.Add(*parsed, failure)) return false;
    // Counts the messages handed to the session, not the skipped entries.
    log.Progress(name, ++seen);
  }
  return true;
}

}  // namespace

bool ImportEml(ImportSession& session, const fs::path& input, const ImportOptions& options, ImportLog& log,
               FileCounts& counts, ImportFailure& failure) {
  const std::string file = input.string();
  if (!MailGoesIntoStore(file, options.store, failure)) return false;
  EmlImport import(session, options, counts);
  std::error_code ec;
  // With `ec` a failed check gives false instead of throwing, so a missing path goes on to
  // ReadInputFile, which fills in `failure`. A link to a folder, given as the input itself, counts
  // as a folder.
  if (fs::is_directory(input, ec)) {
    std::string why;
    const auto dir = InputFolder::Open(input, why);
    if (!dir) {
      failure.message = file + ": cannot read: " + why;
      return false;
    }
    if (!ImportFolder(*dir, file, import, log, counts, failure)) return false;
  } else {
    std::string bytes, why;
    if (!ReadInputFile(input, bytes, failure)) return false;
    auto parsed = ParseMessage(bytes, HostFileTime(input), why);
    // Unlike an entry in a folder, a single file that does not parse fails the whole import.
    if (!parsed) {
      failure.message = file + ": " + why;
      return false;
    }
    if (!import.Add(*parsed, failure)) return false;
  }
  import.Report(file, log);
  return true;
}

}  // namespace host
