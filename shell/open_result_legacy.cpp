// The edition without phone kinds: an email opens in the program's own
// viewer, which finds the message again by its index; there are no SMS
// results.

#include "search/messages/email_search.h"
#include "shell/open_result_edition.h"
#include "viewer/legacy_email.h"

void OpenEmailEntry(ResultTables& tables, ViewerState& viewer, platform::WindowHandle owner, int32_t index) {
  if (index >= 0 && index < tables.emailResults.count) OpenLegacyEmail(viewer, tables, index, owner);
}

void OpenSmsEntry(const ResultTables&, int32_t) {}
