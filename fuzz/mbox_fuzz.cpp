// The mbox reader on any bytes: every message is whole and well-formed (see
// ExpectMessage), each begins at a "From " line, none is doubled (the texts
// kept are pieces of the file that do not overlap), and every message not
// taken is named, with a reason, by the line of the "From " line it begins
// at. A reader that is told to stop after a message hands out no more.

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

// Where the first message may begin: blank lines (CR or LF) before it are
// passed over.
std::size_t FirstText(std::string_view text) {
  const auto first = text.find_first_not_of("\r\n");
  return first == text.npos ? text.size() : first;
}

// Lines that begin with "From ", where a message may begin.
std::size_t FromLines(std::string_view text) {
  const std::size_t first = FirstText(text);
  std::size_t count = text.substr(first).starts_with("From ") ? 1 : 0;
  for (std::size_t at = text.find("\nFrom "); at != text.npos; at = text.find("\nFrom ", at + 1))
    if (at + 1 != first) ++count;
  return count;
}

// Where each line of a mailbox begins (lines end at LF), found once.
class LineStarts {
 public:
  explicit LineStarts(std::string_view text) : text_(text) {}

  // The line `item` names ("message 2 (line 7)") begins with "From ".
  void ExpectFromLineNamed(const std::string& item) {
    if (starts_.empty()) {
      starts_.push_back(0);
      for (std::size_t at = text_.find('\n'); at != text_.npos; at = text_.find('\n', at + 1))
        starts_.push_back(at + 1);
    }
    const auto line = fuzzing::LineNamed(item);
    Expect(line && *line >= 1 && static_cast<std::size_t>(*line) <= starts_.size());
    std::size_t at = starts_[static_cast<std::size_t>(*line) - 1];
    at = std::max(at, FirstText(text_));  // the blank lines before the first message
    Expect(text_.substr(at).starts_with("From "));
  }

 private:
  std::string_view text_;
  std::vector<std::size_t> starts_;
};

struct MailboxRead {
  bool isMbox = false;
  std::vector<std::string> messages;  // key, then the message's text
  std::vector<std::string> skipped;
};

// Reads `bytes`, stopping after `most` messages when `most` is not negative.
MailboxRead ReadAsMailbox(std::string_view bytes, long most) {
  MailboxRead read;
  std::size_t kept = 0;
  const long lines = fuzzing::MostLines(bytes);
  LineStarts starts(bytes);
  read.isMbox = host::ReadMailbox(
      bytes, -1, FileTime{},
      [&](const host::ParsedMessage& parsed) {
        Expect(most < 0 || static_cast<long>(read.messages.size()) < most);
        fuzzing::ExpectMessage(parsed.item, parsed.key);
        const std::string& text = parsed.item.record.mime.value_or("");
        kept += text.size();
        read.messages.push_back(parsed.key + '\n' + text);
        return most < 0 || static_cast<long>(read.messages.size()) < most;
      },
      [&](const std::string& item, const std::string& why) {
        fuzzing::ExpectNamedSkip(lines, item, why);
        starts.ExpectFromLineNamed(item);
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
  const auto whole = ReadAsMailbox(bytes, -1);
  // Stopped after its first message, a reading is the whole one's beginning.
  if (whole.messages.size() > 1) {
    const auto first = ReadAsMailbox(bytes, 1);
    Expect(first.messages.size() == 1 && first.messages.front() == whole.messages.front());
  }
  return 0;
}
