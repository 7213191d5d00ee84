// MailDisplayMessage of the device's messaging library, played by the host:
// the display of a message is reported with the entry id it was given.

#include <string>

#include "host/programs/program_events.h"
#include "platform/programs.h"

namespace {

std::string Hex(const uint8_t* bytes, uint32_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(std::size_t{count} * 2);
  for (uint32_t i = 0; i < count; ++i) {
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return text;
}

}  // namespace

namespace platform {

HResult MailDisplayMessage(const uint8_t* entryId, uint32_t byteCount) {
  if (!entryId || byteCount == 0) return kResultFailed;
  host::ReportProgramEvent("mail-display", {{"entryId", Hex(entryId, byteCount)}, {"bytes", byteCount}});
  return kResultOk;
}

}  // namespace platform
