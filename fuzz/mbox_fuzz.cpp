// The mbox reader on any bytes: every message is whole and well-formed (see
// ExpectMessage), each begins at a "From " line, none is doubled (the texts
// kept are pieces of the file that do not overlap), and every message not
// taken is named by its line with a reason. A mailbox read from its open
// file, as an import reads it, gives the messages read from memory.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/import_checks.h"
#include "host/import/mbox.h"

namespace {

using fuzzing::Expect;

// A file holding `bytes`, open at its start, closed at the end of scope.
class MemoryFile {
 public:
  explicit MemoryFile(std::string_view bytes) : fd_(::memfd_create("mbox", MFD_CLOEXEC)) {
    Expect(fd_ >= 0);
    for (std::size_t written = 0; written < bytes.size();) {
      const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
      Expect(n > 0);
      written += static_cast<std::size_t>(n);
    }
    Expect(::lseek(fd_, 0, SEEK_SET) == 0);
  }
  ~MemoryFile() { ::close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  int Descriptor() const { return fd_; }

 private:
  int fd_;
};

// Lines that begin with "From ", where a message may begin.
std::size_t FromLines(std::string_view text) {
  std::size_t count = text.starts_with("From ") ? 1 : 0;
  for (std::size_t at = text.find("\nFrom "); at != text.npos; at = text.find("\nFrom ", at + 1)) ++count;
  return count;
}

struct MailboxRead {
  bool isMbox = false;
  std::vector<std::string> messages;  // key, then the message's text
  std::vector<std::string> skipped;
  bool operator==(const MailboxRead&) const = default;
};

MailboxRead ReadAsMailbox(std::string_view bytes, int descriptor) {
  MailboxRead read;
  std::size_t kept = 0;
  read.isMbox = host::ReadMailbox(
      bytes, descriptor, FileTime{},
      [&](const host::ParsedMessage& parsed) {
        fuzzing::ExpectMessage(parsed.item, parsed.key);
        const std::string& text = parsed.item.record.mime.value_or("");
        kept += text.size();
        read.messages.push_back(parsed.key + '\n' + text);
        return true;
      },
      [&](const std::string& item, const std::string& why) {
        fuzzing::ExpectNamedSkip(bytes, item, why);
        read.skipped.push_back(item + ": " + why);
      });
  Expect(kept <= bytes.size());
  Expect(read.messages.size() + read.skipped.size() <= FromLines(bytes));
  if (!read.isMbox) Expect(read.messages.empty() && read.skipped.empty());
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto read = ReadAsMailbox(bytes, -1);
  const MemoryFile file(bytes);
  Expect(ReadAsMailbox(bytes, file.Descriptor()) == read);
  return 0;
}
