#pragma once
// Texts kept in store.db are UTF-8 as SQLite holds them, never checked. This
// reads such bytes as the UTF-16 units SQLite itself makes of them when asked
// for UTF-16, bytes that are not UTF-8 included: once to convert a stored
// text, and once to test it where it lies, unit by unit, without a copy.
//
// A lead byte takes every continuation byte that follows it, however many;
// a value below 0x80, a surrogate or a non-character U+xFFFE/U+xFFFF becomes
// U+FFFD; a stray continuation byte stands for itself. Values above U+FFFF
// are written as a surrogate pair from their low 20 bits above 0x10000, as
// SQLite writes them, even when they lie past U+10FFFF.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "base/ascii_skip.h"

namespace stored_utf8 {

// The value bits of a lead byte 0xC0 to 0xFF.
constexpr uint32_t LeadBits(unsigned char lead) {
  if (lead < 0xE0) return lead - 0xC0u;
  if (lead < 0xF0) return lead - 0xE0u;
  if (lead < 0xF8) return lead - 0xF0u;
  if (lead < 0xFC) return lead - 0xF8u;
  if (lead < 0xFE) return lead - 0xFCu;
  return 0;
}

// The value of the sequence that starts with the byte 0x80 or above at `in`,
// moving `in` past it.
inline uint32_t DecodeSequence(const unsigned char*& in, const unsigned char* end) {
  uint32_t c = *in++;
  if (c < 0xC0) return c;  // a stray continuation byte
  c = LeadBits(static_cast<unsigned char>(c));
  while (in < end && (*in & 0xC0) == 0x80) c = (c << 6) + (0x3F & *in++);
  if (c < 0x80 || (c & 0xFFFFF800) == 0xD800 || (c & 0xFFFFFFFE) == 0xFFFE) c = 0xFFFD;
  return c;
}

// The two units of a value above U+FFFF.
inline char16_t HighUnit(uint32_t c) {
  return static_cast<char16_t>(
      ((((c >> 10) & 0x003F) + (((c - 0x10000) >> 10) & 0x00C0)) | ((0x00D8 + (((c - 0x10000) >> 18) & 0x03)) << 8)) &
      0xFFFF);
}
inline char16_t LowUnit(uint32_t c) {
  return static_cast<char16_t>(((c & 0x00FF) | ((0x00DC + ((c >> 8) & 0x03)) << 8)) & 0xFFFF);
}

// The units of stored bytes one at a time, at most `unitLimit` of them. A
// copy of the reader stands where the original stood, so a test can read
// ahead from any unit and come back.
class Units {
 public:
  explicit Units(std::span<const unsigned char> bytes, std::size_t unitLimit = std::numeric_limits<std::size_t>::max())
      : in_(bytes.data()), end_(bytes.data() + bytes.size()), left_(unitLimit) {}

  // The next unit; false past the last byte or the limit.
  bool Next(char16_t& unit) {
    if (left_ == 0) return false;
    if (low_ != 0) {
      unit = low_;
      low_ = 0;
    } else {
      if (in_ == end_) return false;
      if (*in_ < 0x80) {
        unit = *in_++;
      } else {
        const uint32_t c = DecodeSequence(in_, end_);
        if (c <= 0xFFFF) {
          unit = static_cast<char16_t>(c);
        } else {
          unit = HighUnit(c);
          low_ = LowUnit(c);
        }
      }
    }
    --left_;
    return true;
  }

  // Passes over the plain ASCII bytes `stops` does not mark, each one
  // unit, eight at a time where it can, and stops at any other byte, the
  // end or the limit.
  void SkipAsciiExcept(const ascii_skip::StopBytes& stops) {
    if (low_ != 0) return;
    const unsigned char* stop = end_;
    if (static_cast<std::size_t>(end_ - in_) > left_) stop = in_ + left_;
    const unsigned char* at = ascii_skip::PastAsciiExcept(in_, stop, stops);
    left_ -= static_cast<std::size_t>(at - in_);
    in_ = at;
  }

 private:
  const unsigned char* in_;
  const unsigned char* end_;
  std::size_t left_;
  char16_t low_ = 0;  // the second unit of a pair, still to come
};

}  // namespace stored_utf8
