#include "search/messages/mime_text.h"

namespace {

// The cuts are written once for texts of 16-bit units and for texts of bytes
// (each byte one unit); they look only at ASCII units, so both read a MIME
// text alike.
template <typename Unit>
using View = std::basic_string_view<Unit>;

// The line from `start`: its units without the line ending, and where the
// next line begins. Nothing when the text ends before a line ending.
template <typename Unit>
struct Line {
  View<Unit> units;
  std::size_t next;
};

template <typename Unit>
bool NextLine(View<Unit> text, std::size_t start, Line<Unit>& line) {
  const std::size_t lf = text.find(Unit('\n'), start);
  if (lf == View<Unit>::npos) return false;
  std::size_t end = lf;
  if (end > start && text[end - 1] == Unit('\r')) --end;
  line = {text.substr(start, end - start), lf + 1};
  return true;
}

template <typename Unit>
bool IsHeaderLine(View<Unit> line) {
  return line.find(Unit(':')) != View<Unit>::npos || line.front() == Unit(' ') || line.front() == Unit('\t');
}

template <typename Unit>
View<Unit> CutRecipientsOf(View<Unit> text) {
  static constexpr Unit kToHeader[] = {Unit('T'), Unit('o'), Unit(':')};
  const std::size_t to = text.find(View<Unit>(kToHeader, 3));
  if (to == View<Unit>::npos) return {};
  const std::size_t start = to + 3;
  const std::size_t close = text.find(Unit('>'), start);
  if (close != View<Unit>::npos) return text.substr(start, close + 1 - start);
  Line<Unit> line;
  if (!NextLine(text, start, line)) return text.substr(start);
  return line.units;
}

template <typename Unit>
std::size_t ContentStartOf(View<Unit> text) {
  std::size_t position = 0;
  Line<Unit> line;
  while (position < text.size() && NextLine(text, position, line)) {
    if (line.units.empty()) return line.next;        // the empty line closes the block
    if (!IsHeaderLine(line.units)) return position;  // the content begins with this line
    position = line.next;
  }
  return text.size();  // the text ends inside the header block
}

}  // namespace

std::u16string_view CutRecipients(std::u16string_view text) { return CutRecipientsOf(text); }

std::string_view CutRecipients(std::string_view bytes) { return CutRecipientsOf(bytes); }

std::size_t ContentStart(std::u16string_view text) { return ContentStartOf(text); }

std::size_t ContentStart(std::string_view bytes) { return ContentStartOf(bytes); }
