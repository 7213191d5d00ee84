#pragma once
// Passing over a run of ASCII bytes that cannot start a match, eight bytes at
// a time: the step the in-place text tests share. The bytes to stop at are
// worked out once, with the query.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ascii_skip {

static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");

// The high bit of each byte of `word` the skip stops at: zero bytes, bytes
// of 0x80 and above, and `a` and `b`, which as a letter's two cases are
// told in one step. Only a zero byte borrows, so it may mark bytes above it
// too, never one below: the lowest mark is exact.
class StopBytes {
 public:
  // Zero bytes and bytes of 0x80 and above alone when `a` and `b` are 0.
  StopBytes(unsigned char a, unsigned char b)
      : oneStep_((a ^ b) == 0x20), aWord_(kOnes * (oneStep_ ? a | 0x20 : a)), bWord_(kOnes * b) {}

  uint64_t Marks(uint64_t word) const {
    const uint64_t zeroOrHigh = ((word - kOnes) | word) & kHighs;
    if (oneStep_) return zeroOrHigh | ZeroBytes((word | kOnes * 0x20) ^ aWord_);
    return zeroOrHigh | ZeroBytes(word ^ aWord_) | ZeroBytes(word ^ bWord_);
  }

 private:
  static constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  static uint64_t ZeroBytes(uint64_t word) { return (word - kOnes) & ~word & kHighs; }

  bool oneStep_;
  uint64_t aWord_, bWord_;
};

// The first byte from `at` on, before `stop`, that `stops` marks; `stop`
// when there is none.
inline const unsigned char* PastAsciiExcept(const unsigned char* at, const unsigned char* stop,
                                            const StopBytes& stops) {
  const unsigned char* const begin = at;
  uint64_t word;
  while (stop - at >= 8) {
    std::memcpy(&word, at, sizeof word);
    if (const uint64_t marks = stops.Marks(word)) return at + (std::countr_zero(marks) >> 3);
    at += 8;
  }
  if (at == stop) return stop;
  if (stop - begin >= 8) {
    // The word that ends at `stop`: its bytes before `at` are passed
    // already, unmarked, and a mark never falls below a byte that marks.
    std::memcpy(&word, stop - 8, sizeof word);
    const uint64_t marks = stops.Marks(word);
    return marks != 0 ? stop - 8 + (std::countr_zero(marks) >> 3) : stop;
  }
  // Fewer than eight bytes in all, padded to a word with 0x01: a mark in the
  // padding lies past the end.
  const auto left = static_cast<std::size_t>(stop - at);
  word = 0x0101010101010101ull;
  std::memcpy(&word, at, left);
  const uint64_t marks = stops.Marks(word);
  const auto first = static_cast<std::size_t>(std::countr_zero(marks) >> 3);
  return marks != 0 && first < left ? at + first : stop;
}

}  // namespace ascii_skip
