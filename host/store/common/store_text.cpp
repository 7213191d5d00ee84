#include "host/store/common/store_text.h"

#include <cstdint>
#include <cstring>

namespace host {

namespace {

// The value bits of a lead byte 0xC0 to 0xFF.
constexpr uint8_t LeadBits(unsigned char lead) {
  if (lead < 0xE0) return static_cast<uint8_t>(lead - 0xC0);
  if (lead < 0xF0) return static_cast<uint8_t>(lead - 0xE0);
  if (lead < 0xF8) return static_cast<uint8_t>(lead - 0xF0);
  if (lead < 0xFC) return static_cast<uint8_t>(lead - 0xF8);
  if (lead < 0xFE) return static_cast<uint8_t>(lead - 0xFC);
  return 0;
}

// True when the eight bytes at `bytes` are all below 0x80.
bool IsAscii8(const unsigned char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return (word & 0x8080808080808080ull) == 0;
}

}  // namespace

// A lead byte takes every continuation byte that follows it, however many;
// a value below 0x80, a surrogate or a non-character U+xFFFE/U+xFFFF becomes
// U+FFFD; a stray continuation byte stands for itself. Values above U+FFFF
// are written as a surrogate pair from their low 20 bits above 0x10000, as
// SQLite writes them, even when they lie past U+10FFFF.
void AppendStoreText(std::span<const unsigned char> utf8, std::u16string& out) {
  // Never more units than bytes: room for all of them, cut to what was written.
  const std::size_t start = out.size();
  out.resize(start + utf8.size());
  char16_t* const first = out.data() + start;
  char16_t* to = first;
  const unsigned char* in = utf8.data();
  const unsigned char* const end = in + utf8.size();
  while (in < end) {
    // Runs of ASCII, the bulk of most texts, eight bytes at a time.
    while (end - in >= 8 && IsAscii8(in)) {
      for (int i = 0; i < 8; ++i) to[i] = in[i];
      in += 8;
      to += 8;
    }
    if (in == end) break;
    uint32_t c = *in++;
    if (c < 0x80) {
      *to++ = static_cast<char16_t>(c);
      continue;
    }
    if (c >= 0xC0) {
      c = LeadBits(static_cast<unsigned char>(c));
      while (in < end && (*in & 0xC0) == 0x80) c = (c << 6) + (0x3F & *in++);
      if (c < 0x80 || (c & 0xFFFFF800) == 0xD800 || (c & 0xFFFFFFFE) == 0xFFFE) c = 0xFFFD;
    }
    if (c <= 0xFFFF) {
      *to++ = static_cast<char16_t>(c);
    } else {
      const uint32_t high = (((c >> 10) & 0x003F) + (((c - 0x10000) >> 10) & 0x00C0)) |
                            ((0x00D8 + (((c - 0x10000) >> 18) & 0x03)) << 8);
      const uint32_t low = (c & 0x00FF) | ((0x00DC + ((c >> 8) & 0x03)) << 8);
      *to++ = static_cast<char16_t>(high & 0xFFFF);
      *to++ = static_cast<char16_t>(low & 0xFFFF);
    }
  }
  out.resize(start + static_cast<std::size_t>(to - first));
}

}  // namespace host
