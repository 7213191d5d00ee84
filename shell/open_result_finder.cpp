// The edition with phone kinds: email and SMS go to the platform's message
// display by their entry ids.

#include "platform/programs.h"
#include "search/messages/email_search.h"
#include "search/messages/sms_search.h"
#include "shell/open_result_edition.h"

namespace {

void DisplayMessage(const MessageEntryId& entryId) {
  const platform::Binary id = entryId.Get();
  platform::MailDisplayMessage(id.bytes, id.byteCount);
}

}  // namespace

void OpenEmailEntry(ResultTables& tables, ViewerState&, platform::WindowHandle, int32_t index) {
  const EmailResults& emailResults = tables.emailResults;
  if (index >= 0 && index < emailResults.count) DisplayMessage(emailResults.entries[index].entryId);
}

void OpenSmsEntry(const ResultTables& tables, int32_t index) {
  const SmsResults& smsResults = tables.smsResults;
  if (index >= 0 && index < smsResults.count) DisplayMessage(smsResults.entries[index].entryId);
}
