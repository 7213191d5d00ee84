#pragma once
// Passing over a run of ASCII bytes that cannot start a match, eight bytes at
// a time where it can: the step the in-place text tests share.

#include <cstdint>
#include <cstring>

namespace ascii_skip {

// The first byte from `at` on, before `stop`, that is not ASCII, is zero, or
// is `a` or `b`; `stop` when there is none.
inline const unsigned char* PastAsciiExcept(const unsigned char* at, const unsigned char* stop, unsigned char a,
                                            unsigned char b) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  const auto hasZeroByte = [](uint64_t word) { return (word - kOnes) & ~word & kHighs; };
  const uint64_t aWord = kOnes * a, bWord = kOnes * b;
  while (stop - at >= 8) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    if ((word & kHighs) | hasZeroByte(word) | hasZeroByte(word ^ aWord) | hasZeroByte(word ^ bWord)) break;
    at += 8;
  }
  while (at < stop && *at < 0x80 && *at != 0 && *at != a && *at != b) ++at;
  return at;
}

}  // namespace ascii_skip
