#pragma once
// The line a byte of a file is on, for naming an item by the line it begins
// on. The counter moves from the offset asked for last, so a reader that asks
// in the order of the file reads each byte once however many items it names.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace host {

class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}

  // The 1-based line of the byte at `offset` (an offset past the end: the
  // last line).
  int64_t LineAt(std::size_t offset);

  // The bytes looked at so far.
  std::size_t BytesRead() const { return bytesRead_; }

 private:
  std::string_view text_;
  std::size_t offset_ = 0;  // where the counter stands
  int64_t line_ = 1;        // the line of offset_
  std::size_t bytesRead_ = 0;
};

}  // namespace host
