#pragma once
// The content test of a page, read in bounded chunks.
//
// The answer is exactly FindTextInBytes on the whole file followed by one
// zero byte: the pattern's units are compared by their low 8 bits, and the
// text ends at the first zero byte. Only one buffer of at most
// kMaxChunkBytes (plus the pattern's length) is used, whatever the file's
// size; a match that straddles two chunks is found.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform {
class File;
}

// 128 KiB: the read and the scans over a chunk stay in the core's own cache, and a
// small page touches few pages of the buffer.
inline constexpr std::size_t kMaxChunkBytes = std::size_t{128} << 10;

class ChunkedTextSearch {
 public:
  enum class Step { More, Found, Ended };

  // `pattern` as FindTextInBytes takes it; chunks of `chunkBytes` (1 to
  // kMaxChunkBytes) at most.
  explicit ChunkedTextSearch(std::u16string_view pattern, std::size_t chunkBytes = kMaxChunkBytes);

  // Starts a new text.
  void Restart() { carry_ = 0; }

  // Where the next bytes of the text go (chunkBytes of room).
  std::span<char> Space() { return {chunk_, chunkBytes_}; }

  // Takes `count` bytes written into Space(). Found when the pattern occurs
  // in the text so far; Ended when the text ended (a zero byte, or `count` 0
  // for the end of the input) without it; More otherwise.
  Step Take(std::size_t count);

 private:
  std::string pattern_;  // the low bytes of the pattern's units
  std::size_t chunkBytes_;
  std::unique_ptr<char[]> buffer_;  // room for the carry, then the chunk
  char* chunk_ = nullptr;           // in buffer_, at a cache-line boundary
  std::size_t carry_ = 0;           // the text's last bytes kept just before chunk_
};

// 0 when the pattern of `search` occurs in the content of the regular file at
// `path` (a device path) read as a byte text; 1 when it does not, or when the
// file cannot be opened or its size cannot be read. At most the size the file
// has when opened is read.
int FindTextInFile(const char16_t* path, ChunkedTextSearch& search);
