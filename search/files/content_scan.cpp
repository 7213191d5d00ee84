#include "search/files/content_scan.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "platform/file_system.h"

namespace {

// Whether `pattern` occurs in text[0, end). The query is at most 29 units, so
// testing each place where its first byte occurs stays linear in the text;
// on page text this is about twice as fast as memmem.
bool ContainsBytes(const char* text, std::size_t end, const std::string& pattern) {
  const std::size_t m = pattern.size();
  if (end < m) return false;
  const char first = pattern[0];
  const char* last = text + (end - m);  // the last place a match can start
  for (const char* at = text; at <= last; ++at) {
    at = static_cast<const char*>(std::memchr(at, first, static_cast<std::size_t>(last - at) + 1));
    if (!at) return false;
    if (std::memcmp(at + 1, pattern.data() + 1, m - 1) == 0) return true;
  }
  return false;
}

}  // namespace

ChunkedTextSearch::ChunkedTextSearch(std::u16string_view pattern, std::size_t chunkBytes)
    : chunkBytes_(std::clamp<std::size_t>(chunkBytes, 1, kMaxChunkBytes)) {
  pattern_.reserve(pattern.size());
  for (char16_t unit : pattern) pattern_.push_back(static_cast<char>(unit & 0xFF));
  // Each read goes to the same place, at a cache-line boundary, whatever
  // the carry; the carried bytes go just before it.
  constexpr std::size_t kLine = 64;
  const std::size_t carryRoom = pattern_.empty() ? 0 : pattern_.size() - 1;
  buffer_ = std::make_unique_for_overwrite<char[]>(carryRoom + kLine + chunkBytes_);
  const auto afterCarry = reinterpret_cast<std::uintptr_t>(buffer_.get() + carryRoom);
  chunk_ = buffer_.get() + carryRoom + ((kLine - afterCarry % kLine) % kLine);
}

// The text so far is the carried tail of the earlier chunks followed by the
// new bytes. No occurrence lies wholly inside the carry (it is shorter than
// the pattern), so searching carry + new bytes finds every occurrence that
// ends in the new bytes. A zero pattern byte never matches: the searched
// range holds no zero byte.
ChunkedTextSearch::Step ChunkedTextSearch::Take(std::size_t count) {
  assert(count <= chunkBytes_);
  const std::size_t m = pattern_.size();
  if (m == 0) return Step::Found;  // the empty pattern occurs in every text
  if (count == 0) return Step::Ended;
  char* text = chunk_ - carry_;
  const void* zero = std::memchr(chunk_, 0, count);
  const std::size_t end = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : carry_ + count;
  if (ContainsBytes(text, end, pattern_)) return Step::Found;
  if (zero) return Step::Ended;
  const std::size_t keep = std::min(m - 1, end);
  std::memmove(chunk_ - keep, text + end - keep, keep);
  carry_ = keep;
  return Step::More;
}

int FindTextInFile(const char16_t* path, ChunkedTextSearch& search) {
  platform::File file = platform::File::Create(path, platform::FileAccess::Read, platform::kFileShareRead,
                                               platform::FileCreation::OpenExisting);
  if (!file.IsOpen()) return 1;
  const auto size = file.Size();
  if (!size) return 1;
  search.Restart();
  uint64_t left = *size;
  for (;;) {
    const std::span<char> space = search.Space();
    std::size_t got = 0;
    if (left > 0) {
      const auto want = static_cast<std::size_t>(std::min<uint64_t>(space.size(), left));
      got = file.Read(std::as_writable_bytes(space.first(want))).value_or(0);
      left -= got;
    }
    switch (search.Take(got)) {
      case ChunkedTextSearch::Step::Found:
        return 0;
      case ChunkedTextSearch::Step::Ended:
        return 1;
      case ChunkedTextSearch::Step::More:
        break;
    }
  }
}
