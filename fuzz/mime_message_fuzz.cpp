// The reader of one mail message (an .eml or a Maildir file) on any bytes:
// either a message, whole and well-formed (see ExpectMessage), keeping the
// bytes as its text, or one line saying why it is none. What it decodes
// (body, attachments, a message inside) stays in proportion to the input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/import_checks.h"
#include "host/import/mime_message.h"

namespace {

using fuzzing::Expect;

// Decoding never gives more than a few bytes for each byte read (a
// one-byte charset's character as UTF-8 takes three).
constexpr std::size_t kMostBytesPerByte = 4;
constexpr std::size_t kSlack = 4096;

std::size_t DecodedSize(const host::MessageItem& message) {
  std::size_t size = message.record.body ? message.record.body->size() : 0;
  for (const auto& attachment : message.attachments) size += attachment.data.size();
  return size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = (host::StartMime(), true);
  (void)started;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto parsed = host::ParseMessage(bytes, FileTime{}, why);
  if (!parsed) {
    Expect(!why.empty() && fuzzing::IsOneLine(why));
    return 0;
  }
  fuzzing::ExpectMessage(parsed->item, parsed->key);
  Expect(parsed->item.record.mime == bytes);
  Expect(DecodedSize(parsed->item) <= kMostBytesPerByte * bytes.size() + kSlack);
  return 0;
}
