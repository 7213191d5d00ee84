#include "search/messages/mime_text.h"

namespace {

constexpr std::u16string_view kToHeader = u"To:";

// The line from `start`: its units without the line ending, and where the
// next line begins. Nothing when the text ends before a line ending.
struct Line {
  std::u16string_view units;
  std::size_t next;
};

bool NextLine(std::u16string_view text, std::size_t start, Line& line) {
  const std::size_t lf = text.find(u'\n', start);
  if (lf == std::u16string_view::npos) return false;
  std::size_t end = lf;
  if (end > start && text[end - 1] == u'\r') --end;
  line = {text.substr(start, end - start), lf + 1};
  return true;
}

bool IsHeaderLine(std::u16string_view line) {
  return line.find(u':') != std::u16string_view::npos || line.front() == u' ' || line.front() == u'\t';
}

}  // namespace

std::u16string_view CutRecipients(std::u16string_view text) {
  const std::size_t to = text.find(kToHeader);
  if (to == std::u16string_view::npos) return {};
  const std::size_t start = to + kToHeader.size();
  const std::size_t close = text.find(u'>', start);
  if (close != std::u16string_view::npos) return text.substr(start, close + 1 - start);
  Line line;
  if (!NextLine(text, start, line)) return text.substr(start);
  return line.units;
}

std::size_t ContentStart(std::u16string_view text) {
  std::size_t position = 0;
  Line line;
  while (position < text.size() && NextLine(text, position, line)) {
    if (line.units.empty()) return line.next;          // the empty line closes the block
    if (!IsHeaderLine(line.units)) return position;    // the content begins with this line
    position = line.next;
  }
  return text.size();  // the text ends inside the header block
}
