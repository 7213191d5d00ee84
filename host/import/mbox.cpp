// Mailboxes in the mbox format: messages one after the other, each begun by
// a "From " line. The file is split here, by the rule every mbox writer
// keeps: a "From " line begins a message at the top of the file, or after an
// empty line when it goes on with a sender and a date. Any other "From "
// line is part of a message's body. Each message is then parsed on its own,
// so one that cannot be read is named and the next is read. The text stored
// for a message is its part of the file, from its first header to the
// empty line before the next "From " line.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "host/import/import_text.h"
#include "host/import/importers.h"
#include "host/import/mail_folders.h"
#include "host/import/mbox.h"
#include "host/unique_fd.h"

namespace host {

namespace {

// A read-only view of a whole file.
class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile() {
    if (data_) ::munmap(const_cast<char*>(data_), size_);
  }

  bool Open(const std::filesystem::path& path, std::string& error) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    fd_ = UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat info {};
    if (!fd_.Valid() || ::fstat(fd_.Get(), &info) != 0) {
      error = std::strerror(errno);
      return false;
    }
    if (!S_ISREG(info.st_mode)) {
      error = "not a regular file";
      return false;
    }
    size_ = static_cast<std::size_t>(info.st_size);
    if (size_ == 0) return true;
    void* data = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_.Get(), 0);
    if (data == MAP_FAILED) {
      error = std::strerror(errno);
      return false;
    }
    data_ = static_cast<const char*>(data);
    return true;
  }
  std::string_view View() const { return {data_ ? data_ : "", data_ ? size_ : 0}; }

 private:
  UniqueFd fd_;
  const char* data_ = nullptr;
  std::size_t size_ = 0;
};

// The start of the first line that is not blank.
std::size_t FirstTextLine(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == '\n' || text[i] == '\r')) ++i;
  return i;
}

bool IsDigits(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsMonth(std::string_view word) {
  constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return std::find(std::begin(kMonths), std::end(kMonths), word) != std::end(kMonths);
}

// "14:30" or "14:30:12".
bool IsClockTime(std::string_view word) {
  const auto colon = word.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 2) return false;
  const std::string_view rest = word.substr(colon + 1);
  const std::string_view minutes = rest.substr(0, rest.find(':'));
  const std::string_view seconds = minutes.size() < rest.size() ? rest.substr(minutes.size() + 1) : "00";
  return IsDigits(word.substr(0, colon)) && minutes.size() == 2 && IsDigits(minutes) && seconds.size() == 2 &&
         IsDigits(seconds);
}

// Whether `line` (without its line end) is "From SENDER DATE": a sender,
// then a date with a month, a clock time and a year in any of the orders
// mail programs write ("Wed Mar  5 14:30:12 2008", "Sat Jan 04 22:12:34
// +0000 2020", "Tue, 12 Mar 2019 10:00:00 +0000").
bool IsSeparatorLine(std::string_view line) {
  if (!line.starts_with("From ")) return false;
  std::vector<std::string_view> words;
  for (std::size_t i = 5; i < line.size();) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    std::string_view word = line.substr(i, end - i);
    if (word.ends_with(',')) word.remove_suffix(1);
    words.push_back(word);
    i = end;
  }
  if (words.size() < 4) return false;  // a sender and at least a month, a time and a year
  bool month = false, time = false, year = false;
  for (std::size_t i = 1; i < words.size(); ++i) {
    month = month || IsMonth(words[i]);
    time = time || IsClockTime(words[i]);
    year = year || (words[i].size() == 4 && IsDigits(words[i]));
  }
  return month && time && year;
}

// One message's place in the mailbox.
struct MessageSpan {
  std::size_t begin = 0;  // its first header, after the "From " line
  std::size_t end = 0;    // the start of the next "From " line, or the end of the file
  int64_t line = 0;       // the line of its "From " line, from 1
};

// The messages of `text`, which begins with a "From " line after any blank
// lines, one at a time.
class MailboxSplitter {
 public:
  explicit MailboxSplitter(std::string_view text) : text_(text), at_(FirstTextLine(text)) {
    line_ = 1 + std::count(text.begin(), text.begin() + at_, '\n');
  }

  std::optional<MessageSpan> Next() {
    if (at_ >= text_.size()) return std::nullopt;
    MessageSpan span;
    span.line = line_;
    span.begin = LineEnd(at_);
    ++line_;
    bool previousEmpty = false;
    std::size_t at = span.begin;
    while (at < text_.size()) {
      const std::size_t end = LineEnd(at);
      const std::string_view line = WithoutLineEnd(text_.substr(at, end - at));
      if (previousEmpty && IsSeparatorLine(line)) break;
      previousEmpty = line.empty();
      at = end;
      ++line_;
    }
    span.end = at;
    at_ = at;
    return span;
  }

 private:
  // The start of the line after the one at `at`.
  std::size_t LineEnd(std::size_t at) const {
    const auto newline = text_.find('\n', at);
    return newline == std::string_view::npos ? text_.size() : newline + 1;
  }

  static std::string_view WithoutLineEnd(std::string_view line) {
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
  }

  std::string_view text_;
  std::size_t at_;
  int64_t line_;
};

// A message's text without the empty line that ends it before the next
// "From " line: that line belongs to the mailbox.
std::string_view WithoutSeparatorLine(std::string_view message) {
  if (message.ends_with("\r\n\r\n")) message.remove_suffix(2);
  else if (message.ends_with("\n\n")) message.remove_suffix(1);
  return message;
}

// The text a message is stored with, and keyed by when it has no
// Message-ID: without that empty line only where it ends in a bare LF (so
// the keys of messages imported before find them again).
void KeepStoredText(ParsedMessage& parsed, std::string_view message) {
  if (message.ends_with("\n\n") && !message.ends_with("\r\n\r\n")) message.remove_suffix(1);
  if (!parsed.item.record.mime || parsed.item.record.mime->size() == message.size()) return;
  const bool keyedByText = parsed.key == ContentKey(*parsed.item.record.mime);
  parsed.item.record.mime = std::string(message);
  if (keyedByText) parsed.key = ContentKey(message);
}

bool WasRead(std::string_view status) { return status.find('R') != std::string_view::npos; }

}  // namespace

bool ReadMailbox(std::string_view text, int descriptor, FileTime fileTime,
                 const std::function<bool(const ParsedMessage&)>& onMessage,
                 const std::function<void(const std::string& item, const std::string& why)>& onBad) {
  (void)descriptor;  // the messages are parsed from `text` itself
  if (FirstTextLine(text) == text.size()) return true;  // an empty mailbox
  if (!text.substr(FirstTextLine(text)).starts_with("From ")) return false;
  MailboxSplitter splitter(text);
  int64_t number = 0;
  while (const auto span = splitter.Next()) {
    ++number;
    const std::string_view message = text.substr(span->begin, span->end - span->begin);
    std::string why;
    auto parsed = ParseMessage(WithoutSeparatorLine(message), fileTime, why);
    if (!parsed) {
      onBad("message " + std::to_string(number) + " (line " + std::to_string(span->line) + ")", why);
      continue;
    }
    KeepStoredText(*parsed, message);
    if (WasRead(parsed->status)) parsed->item.record.flags = kMessageRead;
    if (!onMessage(*parsed)) return true;
  }
  return true;
}

bool ImportMbox(ImportSession& session, const std::filesystem::path& input, const ImportOptions& options,
                ImportLog& log, FileCounts& counts, ImportFailure& failure) {
  const std::string file = input.string();
  if (!MailGoesIntoStore(file, options.store, failure)) return false;
  MappedFile mapped;
  std::string error;
  if (!mapped.Open(input, error)) {
    failure.message = file + ": cannot read: " + error;
    return false;
  }
  const std::u16string folder = MailFolderPath(options.folder);
  std::optional<int64_t> folderId;
  UnsearchedFolders unsearched;
  int64_t seen = 0;
  const bool isMbox = ReadMailbox(
      mapped.View(), -1, HostFileTime(input),
      [&](const ParsedMessage& parsed) {
        const int64_t added = counts.added;
        if (!folderId) folderId = session.Folder(options.store, folder, error);
        if (!folderId || !session.AddMessage(options.store, *folderId, parsed.item, parsed.key, counts, error))
          return false;
        unsearched.Added(folder, counts.added - added);
        log.Progress(file, ++seen);
        return true;
      },
      [&](const std::string& item, const std::string& why) {
        ++counts.skipped;
        log.ItemSkipped(file, item, why);
      });
  if (!FileImportEnded(file, isMbox, "not an mbox file (it does not begin with a \"From \" line)", error, failure))
    return false;
  unsearched.Report(file, log);
  return true;
}

}  // namespace host
