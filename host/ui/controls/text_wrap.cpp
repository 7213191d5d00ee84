/*
 * Normalizes line ends and tabs first, then fills lines word by word in each paragraph. A new line
 * starts when the next word would make the measured width too large.
 */
#include "host/ui/controls/text_wrap.h"

#include <algorithm>

namespace host::ui {

namespace {

// Line ends of every kind become '\n' and tabs blanks: the font has no picture for either.
std::string PlainLines(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      plain.push_back('\n');
      // CR LF counts as one line end; without this skip it would give an extra empty line.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      plain.push_back(text[i] == '\t' ? ' ' : text[i]);
    }
  }
  return plain;
}

}  // namespace

std::vector<std::string> WrapText(const TextMetrics& metrics, std::string_view original, int width, FontStyle style) {
  const std::string plain = PlainLines(original);
  const std::string_view text = plain;
  std::vector<std::string> lines;
  std::size_t start = 0;
  // `<=` lets a text that ends in a line break yield a last empty line: "a\n" gives "a" and "".
  // Empty text gives one empty line.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view paragraph = text.substr(start, end - start);
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
      const std::size_t blank = std::min(paragraph.find(' ', at), paragraph.size());
      const std::string word(paragraph.substr(at, blank - at));
      const std::string candidate = line.empty() ? word : line + " " + word;
      // An empty line takes its word unmeasured, so an overlong word can't stall the loop. It also
      // drops leading blanks.
      if (line.empty() || metrics.Width(candidate, style) <= width) {
        line = candidate;
      } else {
        lines.push_back(line);
        line = word;
      }
      at = blank + 1;
    }
    lines.push_back(line);
    if (end >= text.size()) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace host::ui
