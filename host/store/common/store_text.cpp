#include "host/store/common/store_text.h"

#include <cstdint>
#include <cstring>

#include "base/stored_utf8.h"

namespace host {

namespace {

// True when the eight bytes at `bytes` are all below 0x80.
bool IsAscii8(const unsigned char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return (word & 0x8080808080808080ull) == 0;
}

}  // namespace

// Decoded as stored_utf8 reads the bytes.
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
    if (*in < 0x80) {
      *to++ = static_cast<char16_t>(*in++);
      continue;
    }
    const uint32_t c = stored_utf8::DecodeSequence(in, end);
    if (c <= 0xFFFF) {
      *to++ = static_cast<char16_t>(c);
    } else {
      *to++ = stored_utf8::HighUnit(c);
      *to++ = stored_utf8::LowUnit(c);
    }
  }
  out.resize(start + static_cast<std::size_t>(to - first));
}

}  // namespace host
