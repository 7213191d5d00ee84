// Single messages saved as files (.eml), or a folder of them (every file
// whose name ends in ".eml", in the order of their names).

#include <algorithm>
#include <system_error>

#include "host/import/importers.h"
#include "host/import/import_text.h"
#include "host/import/mime_message.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// A false result ends the whole import, unlike a message that cannot be parsed, which the folder
// loop counts as skipped and passes over.
bool AddMessage(ImportSession& session, const ImportOptions& options, const ParsedMessage& parsed,
                FileCounts& counts, ImportFailure& failure) {
  std::string error;
  const auto folderId = session.Folder(options.store, options.folder, error);
  if (!folderId || !session.AddMessage(options.store, *folderId, parsed.item, parsed.key, counts, error)) {
    failure.message = error;
    return false;
  }
  return true;
}

bool ImportFolder(ImportSession& session, const fs::path& input, const ImportOptions& options, ImportLog& log,
                  FileCounts& counts, ImportFailure& failure) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(input, ec), end; !ec && it != end; it.increment(ec))
    if (AsciiLower(it->path().extension().string()) == ".eml" && it->is_regular_file(ec)) files.push_back(it->path());
  if (ec) {
    failure.message = input.string() + ": cannot read: " + ec.message();
    return false;
  }
  // Directory iteration has no defined order; sorting makes the import order repeatable.
  std::sort(files.begin(), files.end());
  int64_t seen = 0;
  for (const auto& file : files) {
    std::string bytes, why;
    ImportFailure unreadable;
    std::optional<ParsedMessage> parsed;
    // The log gets the file name separately, so the path and the two characters after it are cut
    // off: for "a.eml" that is 7 characters. This relies on the message starting that way, as
    // substr throws when the message is shorter than the cut.
    if (!ReadInputFile(file, bytes, unreadable)) why = unreadable.message.substr(file.string().size() + 2);
    else parsed = ParseMessage(bytes, HostFileTime(file), why);
    if (!parsed) {
      ++counts.skipped;
      log.ItemSkipped(input.string(), file.filename().string(), why);
      continue;
    }
    if (!AddMessage(session, options, *parsed, counts, failure)) return false;
    // Skipped files do not reach this line, so progress counts only messages that went through
    // AddMessage.
    log.Progress(input.string(), ++seen);
  }
  return true;
}

}  // namespace

bool ImportEml(ImportSession& session, const fs::path& input, const ImportOptions& options, ImportLog& log,
               FileCounts& counts, ImportFailure& failure) {
  std::error_code ec;
  // An error here reads as "no folder", so a missing path goes on to ReadInputFile, which fills
  // `failure`.
  if (fs::is_directory(input, ec)) return ImportFolder(session, input, options, log, counts, failure);
  std::string bytes, why;
  if (!ReadInputFile(input, bytes, failure)) return false;
  auto parsed = ParseMessage(bytes, HostFileTime(input), why);
  // With a single file there is nothing else to import, so an unreadable message is a failure and
  // not a skip.
  if (!parsed) {
    failure.message = input.string() + ": " + why;
    return false;
  }
  return AddMessage(session, options, *parsed, counts, failure);
}

}  // namespace host
