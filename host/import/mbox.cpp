// Mailboxes in the mbox format: messages one after the other, each begun by
// a "From " line. GMime splits the file and parses each message; the text
// stored for a message is its part of the file, from its first header to
// the next "From " line.

#include <fcntl.h>
#include <gmime/gmime.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "host/import/importers.h"
#include "host/import/mbox.h"

namespace host {

namespace {

// A read-only view of a whole file.
class MappedFile {
 public:
  // An empty file opens successfully but stays unmapped, since mmap refuses a length of 0; View
  // then gives an empty text. After a failure the destructor still closes a descriptor that was
  // opened.
  bool Open(const std::filesystem::path& path, std::string& error) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
      error = std::strerror(errno);
      return false;
    }
    if (!S_ISREG(info.st_mode)) {
      error = "not a file";
      return false;
    }
    size_ = static_cast<std::size_t>(info.st_size);
    if (size_ == 0) return true;
    void* data = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
    if (data == MAP_FAILED) {
      error = std::strerror(errno);
      return false;
    }
    data_ = static_cast<const char*>(data);
    return true;
  }
  ~MappedFile() {
    if (data_) ::munmap(const_cast<char*>(data_), size_);
    if (fd_ >= 0) ::close(fd_);
  }
  // A view into the mapping, not a copy: it must not outlive this object.
  std::string_view View() const { return {data_ ? data_ : "", data_ ? size_ : 0}; }
  int Descriptor() const { return fd_; }

 private:
  int fd_ = -1;
  const char* data_ = nullptr;
  std::size_t size_ = 0;
};

struct ObjectUnref {
  void operator()(void* object) const {
    if (object) g_object_unref(object);
  }
};

// The start of the first line that is not blank.
std::size_t FirstTextLine(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == '\n' || text[i] == '\r')) ++i;
  return i;
}

// The Status header holds letters, and an R among them means read: "RO" counts as read, "O" does
// not.
bool WasRead(GMimeMessage* message) {
  const char* status = g_mime_object_get_header(GMIME_OBJECT(message), "Status");
  return status && std::strchr(status, 'R');
}

}  // namespace

// GMime parses from the descriptor or the text, but each raw message is cut out of `text` at the
// offsets GMime reports, so both must hold the same bytes from the same start.
bool ReadMailbox(std::string_view text, int descriptor, FileTime fileTime,
                 const std::function<bool(const ParsedMessage&)>& onMessage,
                 const std::function<void(const std::string& item, const std::string& why)>& onBad) {
  if (FirstTextLine(text) == text.size()) return true;  // an empty mailbox
  if (!text.substr(FirstTextLine(text)).starts_with("From ")) return false;
  StartMime();
  // The stream closes its descriptor when released, so it gets a duplicate and the caller's stays
  // open. A duplicate shares the file position, which must still be at the start here.
  std::unique_ptr<GMimeStream, ObjectUnref> stream(
      descriptor >= 0 ? g_mime_stream_fs_new(::dup(descriptor)) : g_mime_stream_mem_new_with_buffer(text.data(), text.size()));
  std::unique_ptr<GMimeParser, ObjectUnref> parser(g_mime_parser_new_with_stream(stream.get()));
  g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MBOX);
  int64_t number = 0;
  while (!g_mime_parser_eos(parser.get())) {
    ++number;
    std::unique_ptr<GMimeMessage, ObjectUnref> message(
        g_mime_parser_construct_message(parser.get(), MimeParserOptions()));
    if (!message) {
      const gint64 marker = std::clamp<gint64>(g_mime_parser_get_mbox_marker_offset(parser.get()), 0, text.size());
      const auto line = 1 + std::count(text.begin(), text.begin() + marker, '\n');
      // The parser cannot go on past a message it could not read.
      onBad("message " + std::to_string(number) + " (line " + std::to_string(line) + ")",
            "cannot be read as a mail message");
      break;
    }
    // The clamps keep 0 <= begin <= end <= size. Otherwise substr could throw, or the length could
    // wrap around to a huge value.
    const auto begin = std::clamp<gint64>(g_mime_parser_get_headers_begin(parser.get()), 0, text.size());
    const auto end = std::clamp<gint64>(g_mime_parser_tell(parser.get()), begin, text.size());
    std::string_view raw = text.substr(begin, end - begin);
    // The blank line before the next "From " line belongs to the mailbox.
    if (raw.ends_with("\n\n")) raw.remove_suffix(1);
    // `raw` is also what the key is hashed from when there is no Message-ID, so cutting it
    // differently would give such messages new keys on the next import.
    ParsedMessage parsed = MessageFromMime(message.get(), raw, fileTime);
    if (WasRead(message.get())) parsed.item.record.flags = kMessageRead;
    // Still true, because the text is an mbox; the caller learns why it stopped from its own error
    // string.
    if (!onMessage(parsed)) return true;
  }
  return true;
}

bool ImportMbox(ImportSession& session, const std::filesystem::path& input, const ImportOptions& options,
                ImportLog& log, FileCounts& counts, ImportFailure& failure) {
  const std::string file = input.string();
  MappedFile mapped;
  std::string error;
  if (!mapped.Open(input, error)) {
    failure.message = file + ": cannot read: " + error;
    return false;
  }
  std::optional<int64_t> folderId;
  int64_t seen = 0;
  const bool isMbox = ReadMailbox(
      mapped.View(), mapped.Descriptor(), HostFileTime(input),
      [&](const ParsedMessage& parsed) {
        // The folder is asked for at the first message, so a mailbox without messages does not
        // touch the store. Later messages reuse the id.
        if (!folderId) folderId = session.Folder(options.store, options.folder, error);
        if (!folderId || !session.AddMessage(options.store, *folderId, parsed.item, parsed.key, counts, error))
          return false;
        log.Progress(file, ++seen);
        return true;
      },
      [&](const std::string& item, const std::string& why) {
        ++counts.skipped;
        log.ItemSkipped(file, item, why);
      });
  return FileImportEnded(file, isMbox, "not an mbox file (it does not begin with a \"From \" line)", error, failure);
}

}  // namespace host
