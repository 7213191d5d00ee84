#pragma once
// A host directory entry's name is bytes; the device sees it as UTF-16. This
// is the one reading of those bytes as the units of the device's name: the
// file system converts a listed name with it, and a name test reads a name
// with it where it lies, unit by unit, without a copy.
//
// - A well-formed UTF-8 character becomes the same character (two units
//   beyond the basic plane).
// - Every other byte b becomes the single unit kByteEscape + b: each byte of
//   an ill-formed UTF-8 sequence, the control bytes below 0x20, the
//   characters a device name cannot hold (\ / : * ? " < > |), and each byte
//   of a character that itself lies in the escape range U+F700-U+F7FF, so
//   that a device name maps back to exactly the bytes it came from.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "base/ascii_skip.h"

namespace host_name {

// The first unit of the 256 units standing for single host bytes.
inline constexpr char16_t kByteEscape = 0xF700;
inline constexpr char16_t kLastByteEscape = kByteEscape + 0xFF;

// Bytes that stand for themselves in no device name: control bytes and the
// characters a device name cannot hold.
constexpr bool IsForbiddenInDeviceName(uint32_t c) {
  switch (c) {
    case '\\':
    case '/':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
      return true;
    default:
      return c < 0x20;
  }
}

constexpr bool IsByteEscape(uint32_t c) { return c >= kByteEscape && c <= kLastByteEscape; }

// The bytes that are their own unit with nothing to decode or check: ASCII
// other than the forbidden bytes.
inline constexpr std::array<bool, 256> kPlainByte = [] {
  std::array<bool, 256> plain{};
  for (uint32_t byte = 0; byte < 0x80; ++byte) plain[byte] = !IsForbiddenInDeviceName(byte);
  return plain;
}();

// The unit of an ASCII byte (below 0x80), which is always one unit alone.
constexpr char16_t AsciiUnit(unsigned char byte) {
  return kPlainByte[byte] ? char16_t{byte} : static_cast<char16_t>(kByteEscape + byte);
}

// The units of the piece starting at bytes[i], a byte of 0x80 or above:
// one well-formed character, or the bytes of an ill-formed sequence (or of
// a character in the escape range) one escape unit each. Writes at most
// three units to `out`, moves `i` past the piece and returns the count.
inline std::size_t DecodePiece(const uint8_t* bytes, int32_t& i, int32_t length, char16_t* out) {
  const int32_t start = i;
  UChar32 c;
  U8_NEXT(bytes, i, length, c);
  if (c < 0 || IsByteEscape(static_cast<uint32_t>(c))) {
    std::size_t written = 0;
    for (int32_t k = start; k < i; ++k) out[written++] = static_cast<char16_t>(kByteEscape + bytes[k]);
    return written;
  }
  if (c <= 0xFFFF) {
    out[0] = static_cast<char16_t>(c);
    return 1;
  }
  out[0] = U16_LEAD(c);
  out[1] = U16_TRAIL(c);
  return 2;
}

// The units of a host name one at a time. A copy of the reader stands where
// the original stood, so a test can read ahead from any unit and come back.
class Units {
 public:
  explicit Units(std::span<const unsigned char> bytes)
      : bytes_(bytes.data()), length_(static_cast<int32_t>(bytes.size())) {}

  // The next unit; false past the last byte.
  bool Next(char16_t& unit) {
    if (pendingAt_ < pendingCount_) {
      unit = pending_[pendingAt_++];
      return true;
    }
    if (at_ == length_) return false;
    if (bytes_[at_] < 0x80) {
      unit = AsciiUnit(bytes_[at_++]);
      return true;
    }
    pendingCount_ = static_cast<uint8_t>(DecodePiece(bytes_, at_, length_, pending_));
    pendingAt_ = 1;
    unit = pending_[0];
    return true;
  }

  // Passes over the ASCII bytes `stops` does not mark, each one unit, eight
  // at a time where it can, and stops at any other byte or the end.
  void SkipAsciiExcept(const ascii_skip::StopBytes& stops) {
    if (pendingAt_ < pendingCount_) return;
    at_ = static_cast<int32_t>(ascii_skip::PastAsciiExcept(bytes_ + at_, bytes_ + length_, stops) - bytes_);
  }

 private:
  const uint8_t* bytes_;
  int32_t length_;
  int32_t at_ = 0;
  char16_t pending_[3] = {};  // the units of the piece being read
  uint8_t pendingAt_ = 0, pendingCount_ = 0;
};

}  // namespace host_name
