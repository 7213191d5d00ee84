#include "viewer/legacy_email.h"

#include "search/messages/email_search.h"
#include "search/messages/store_walk.h"
#include "viewer/find_legacy_message.h"
#include "viewer/message_viewer.h"

using namespace platform;

namespace {

// For each FolderKind: the folder's entry-id tag, then the display name.
constexpr uint32_t kFolderTags[kFolderKindCount][2] = {
    {PR_CE_IPM_INBOX_ENTRYID, PR_DISPLAY_NAME_W},  {PR_IPM_OUTBOX_ENTRYID, PR_DISPLAY_NAME_W},
    {PR_CE_IPM_DRAFTS_ENTRYID, PR_DISPLAY_NAME_W}, {PR_IPM_SENTMAIL_ENTRYID, PR_DISPLAY_NAME_W},
    {PR_IPM_WASTEBASKET_ENTRYID, PR_DISPLAY_NAME_W}};

bool ValueIs(const PropValueArray& values, uint32_t index, uint32_t tag) {
  return index < values.Count() && values[index].tag == tag;
}

// Hands the folder of kind `folder` of every store but "SMS" to
// FindLegacyMessage, store by store in the stores table's order.
void LookInEveryStore(MapiSession& session, MapiTable& stores, int32_t folder, int32_t emailIndex,
                      WindowHandle owner) {
  RowSet rows;
  stores.QueryRows(1, 0, rows);
  while (rows.Count() == 1) {
    const auto row = rows.Row(0);
    MsgStore store;
    if (!row.empty() && row[0].tag == PR_ENTRYID &&
        Succeeded(session.OpenMsgStore(0, row[0].binary, nullptr, 0, store))) {
      PropValueArray values;
      store.GetProps(kFolderTags[folder], MAPI_UNICODE, values);
      const char16_t* name = ValueIs(values, 1, PR_DISPLAY_NAME_W) ? values[1].text : nullptr;
      if (StoreIsChosen(StoreSelection::AllButSms, name) && ValueIs(values, 0, kFolderTags[folder][0]))
        FindLegacyMessage(store, std::move(values), emailIndex, owner);
    }  // values not handed over are freed here, then the store is released
    rows = RowSet();
    stores.QueryRows(1, 0, rows);
  }
}

}  // namespace

void OpenLegacyEmail(int emailIndex, WindowHandle owner) {
  viewedEmailIndex = emailIndex;
  if (emailIndex < 0 || emailIndex >= kEmailResultCapacity) return;
  ComLibrary com;
  ComLibrary::Initialize(nullptr, kCoInitMultithreaded, com);  // its result is not looked at
  MapiLibrary library;
  if (!Succeeded(MapiLibrary::Initialize(nullptr, library))) return;
  MapiSession session;
  if (!Succeeded(MapiSession::LogonEx(0, nullptr, nullptr, 0, session))) return;
  {
    MapiTable stores;
    const int32_t folder = emailViewRecords[emailIndex].folder;
    if (Succeeded(session.GetMsgStoresTable(MAPI_UNICODE, stores)) && folder >= 0 && folder < kFolderKindCount)
      LookInEveryStore(session, stores, folder, emailIndex, owner);
  }  // the stores table is released before the logoff
  session.Logoff(0, 0, 0);
  session = MapiSession();
  library = MapiLibrary();
}  // COM is stopped last
