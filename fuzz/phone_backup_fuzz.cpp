// The phone backup reader on any bytes: either not a backup, with one line
// saying why, or its messages and calls, each well-formed (see
// ExpectMessage) with a time the device can show, in one of the four
// folders of the text-message store, keyed as a later import keys the row
// it becomes; every element not taken, and every text kept without a part
// of it, is named by its line with a reason.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/import_checks.h"
#include "host/import/sms_xml.h"

namespace {

using fuzzing::Expect;

bool IsMessageFolder(const std::u16string& folder) {
  return folder == u"Inbox" || folder == u"Sent Items" || folder == u"Drafts" || folder == u"Outbox";
}

// A later import finds a text message by its row: the sender, else the
// first recipient, the time and the text as stored. A key made otherwise
// would let every import add the message again.
void CheckKeyOfRow(const host::BackupMessage& message) {
  const host::MessageRecord& record = message.item.record;
  std::u16string address = record.sender.value_or(u"");
  if (!record.sender && !message.item.recipients.empty())
    address = message.item.recipients.front().address.value_or(u"");
  Expect(record.delivered.has_value());
  Expect(message.key == host::ImportSession::SmsKey(address, *record.delivered, record.subject.value_or(u"")));
}

void CheckCall(const host::CallRecord& call) {
  fuzzing::ExpectShowable(call.start);
  fuzzing::ExpectShowable(call.end);
  Expect(call.end.ticks >= call.start.ticks);
  fuzzing::ExpectText(call.number);
  fuzzing::ExpectText(call.name);
  fuzzing::ExpectText(call.nameType);
  fuzzing::ExpectText(call.note);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  int reported = 0;
  const long lines = fuzzing::MostLines(bytes);
  std::string why;
  const bool isBackup = host::ReadPhoneBackup(
      bytes,
      [&](const host::BackupMessage& message) {
        Expect(IsMessageFolder(message.folder));
        fuzzing::ExpectMessage(message.item, message.key);
        CheckKeyOfRow(message);
        ++reported;
      },
      [&](const host::CallRecord& call) {
        CheckCall(call);
        ++reported;
      },
      [&](const std::string& item, const std::string& reason) {
        fuzzing::ExpectNamedSkip(lines, item, reason);
        ++reported;
      },
      why,
      [&](const std::string& item, const std::string& note) {
        fuzzing::ExpectNamedSkip(lines, item, note);
        ++reported;
      });
  if (!isBackup) Expect(reported == 0 && !why.empty() && fuzzing::IsOneLine(why));
  return 0;
}
