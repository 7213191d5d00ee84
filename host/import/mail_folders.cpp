/*
 * Decides which store folder imported mail is written to and keeps count of mail the searches will
 * not find. A given path is split at its backslashes, its first one or two names are looked up in
 * a table of usual names, and the levels below are put back behind the standard name. A path that
 * matches nothing is kept as given. The counting is separate: an importer calls Added after
 * storing a message and Report once at the end.
 */
#include "host/import/mail_folders.h"

#include <vector>

#include "base/text.h"
#include "host/store/messages/message_schema.h"

namespace host {

namespace {

constexpr std::u16string_view kSmsStoreName = u"SMS";

// The usual names of the standard folders, in lower case, with the
// device's name of each.
struct FolderName {
  std::u16string_view usual;
  std::u16string_view standard;
};
constexpr FolderName kUsualNames[] = {
    {u"inbox", u"Inbox"},
    {u"outbox", u"Outbox"},
    {u"drafts", u"Drafts"},
    {u"sent", u"Sent Items"},
    {u"sent items", u"Sent Items"},
    {u"sent messages", u"Sent Items"},
    {u"sent mail", u"Sent Items"},
    {u"trash", u"Deleted Items"},
    {u"bin", u"Deleted Items"},
    {u"deleted messages", u"Deleted Items"},
    {u"deleted items", u"Deleted Items"},
};

// Google's mail keeps its own folders below one of these ("[Gmail]/Trash").
constexpr std::u16string_view kProviderPrefixes[] = {u"[gmail]/", u"[google mail]/"};

// Folds only A to Z, which is enough because the names it is compared with are plain ASCII; other
// letters stay as they are.
std::u16string Lower(std::u16string_view text) {
  std::u16string lower(text);
  for (auto& c : lower)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return lower;
}

// The folders of a path ("Inbox\Work"), outermost first.
std::vector<std::u16string_view> Folders(std::u16string_view path) {
  // The result holds at least one name, since an empty path gives one empty name;
  // MapToStandardFolder relies on this when it reads folders[0]. The views point into the path,
  // which must outlive them.
  std::vector<std::u16string_view> folders;
  for (std::size_t from = 0;;) {
    const auto end = path.find(u'\\', from);
    folders.push_back(path.substr(from, end == std::u16string_view::npos ? std::u16string_view::npos : end - from));
    if (end == std::u16string_view::npos) return folders;
    from = end + 1;
  }
}

}  // namespace

// The view returned points at a literal in kUsualNames, not at the name passed in, so callers may
// pass a temporary string.
std::optional<std::u16string_view> StandardFolderFor(std::u16string_view name) {
  std::u16string lower = Lower(name);
  for (auto prefix : kProviderPrefixes)
    if (lower.starts_with(prefix)) lower.erase(0, prefix.size());
  for (const auto& entry : kUsualNames)
    if (lower == entry.usual) return entry.standard;
  return std::nullopt;
}

std::optional<std::u16string> MapToStandardFolder(std::u16string_view path) {
  const auto folders = Folders(path);
  std::optional<std::u16string_view> standard;
  std::size_t used = 0;
  // A provider's folder written as two levels: "[Gmail]\Sent Mail".
  if (folders.size() >= 2 && folders[0].starts_with(u'[')) {
    // The two levels are joined with a slash because the provider prefixes end in one:
    // "[Gmail]\Sent Mail\2019" is looked up as "[Gmail]/Sent Mail" and ends as "Sent Items\2019".
    standard = StandardFolderFor(std::u16string(folders[0]) + u"/" + std::u16string(folders[1]));
    used = 2;
  }
  if (!standard) {
    standard = StandardFolderFor(folders[0]);
    used = 1;
  }
  if (!standard) return std::nullopt;
  std::u16string mapped(*standard);
  // Levels below the matched name keep their own spelling: "INBOX\Work" becomes "Inbox\Work".
  for (std::size_t i = used; i < folders.size(); ++i) mapped += u"\\" + std::u16string(folders[i]);
  return mapped;
}

std::u16string MailFolderPath(std::u16string_view given) {
  return MapToStandardFolder(given).value_or(std::u16string(given));
}

bool IsSearchedFolder(std::u16string_view path) {
  return StandardFolderKind(Utf16ToUtf8(path)).has_value();
}

bool MailGoesIntoStore(std::string_view file, std::u16string_view store, ImportFailure& failure) {
  if (store != kSmsStoreName) return true;
  failure.message = std::string(file) +
                    ": mail is not imported into the SMS store, which holds text messages only "
                    "(give another --store)";
  return false;
}

void UnsearchedFolders::Added(const std::u16string& folderPath, int64_t count) {
  // A count of 0 must not create an entry, because Report takes a map with entries to mean there
  // is something to tell.
  if (count > 0 && !IsSearchedFolder(folderPath)) counts_[folderPath] += count;
}

std::string UnsearchedFolders::Line() const {
  std::string line;
  for (const auto& [folder, count] : counts_) {
    // The first folder opens the sentence and later ones are joined on, in the map's order: 2 in
    // Archive and 1 in Work give "2 messages went to Archive and 1 to Work, folders the
    // searches...".
    line += line.empty() ? std::to_string(count) + (count == 1 ? " message went to " : " messages went to ")
                         : " and " + std::to_string(count) + " to ";
    line += Utf16ToUtf8(folder);
  }
  if (line.empty()) return line;
  line += counts_.size() == 1 ? ", a folder" : ", folders";
  line += " the searches do not read (they read only Inbox, Outbox, Drafts, Sent Items and Deleted Items)";
  return line;
}

void UnsearchedFolders::Report(std::string_view file, ImportLog& log) const {
  if (!counts_.empty()) log.Note(file, Line());
}

}  // namespace host
