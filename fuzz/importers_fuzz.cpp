// The readers of the import formats on any bytes: vCard, iCalendar, an
// mbox, one message (an .eml or a Maildir file), a phone backup, and the
// text of an HTML body. Each either reads the items or reports what it
// could not take; none crashes, leaks or runs on without end.
//
// Input: the first byte chooses the reader; the rest is its input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/import/html_text.h"
#include "host/import/ical.h"
#include "host/import/mbox.h"
#include "host/import/mime_message.h"
#include "host/import/sms_xml.h"
#include "host/import/vcard.h"

namespace {

void Expect(bool holds) {
  if (!holds) std::abort();
}

void ExpectReported(const std::string& item, const std::string& why) { Expect(!item.empty() && !why.empty()); }

void ReadAsVcard(std::string_view bytes) {
  host::ReadContacts(
      bytes, [](const host::PimItem&, const std::string&) {}, ExpectReported);
}

void ReadAsIcal(std::string_view bytes) {
  host::ReadCalendarItems(
      bytes, "Europe/Berlin", [](const host::PimItem&, const std::string&) {}, ExpectReported);
}

void ReadAsMbox(std::string_view bytes) {
  host::ReadMailbox(
      bytes, -1, FileTime{}, [](const host::ParsedMessage&) { return true; }, ExpectReported);
}

void ReadAsMessage(std::string_view bytes) {
  std::string why;
  if (!host::ParseMessage(bytes, FileTime{}, why)) Expect(!why.empty());
}

void ReadAsPhoneBackup(std::string_view bytes) {
  std::string why;
  if (!host::ReadPhoneBackup(
          bytes, [](const host::BackupMessage&) {}, [](const host::CallRecord&) {}, ExpectReported, why))
    Expect(!why.empty());
}

void ReadAsHtml(std::string_view bytes) { host::HtmlToText(bytes); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const bool started = (host::StartMime(), true);
  (void)started;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 6) {
    case 0:
      ReadAsVcard(bytes);
      break;
    case 1:
      ReadAsIcal(bytes);
      break;
    case 2:
      ReadAsMbox(bytes);
      break;
    case 3:
      ReadAsMessage(bytes);
      break;
    case 4:
      ReadAsPhoneBackup(bytes);
      break;
    default:
      ReadAsHtml(bytes);
      break;
  }
  return 0;
}
