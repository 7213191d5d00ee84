/*
 * Turns a byte offset into a line number by counting the line breaks between the last offset asked
 * for and the new one.
 */
#include "host/import/line_counter.h"

#include <algorithm>

namespace host {

int64_t LineCounter::LineAt(std::size_t offset) {
  offset = std::min(offset, text_.size());
  const auto from = text_.begin() + static_cast<std::ptrdiff_t>(std::min(offset, offset_));
  const auto to = text_.begin() + static_cast<std::ptrdiff_t>(std::max(offset, offset_));
  const auto breaks = std::count(from, to, '\n');
  line_ += offset >= offset_ ? breaks : -breaks;
  bytesRead_ += static_cast<std::size_t>(to - from);
  offset_ = offset;
  return line_;
}

}  // namespace host
