#include "viewer/legacy_email.h"

#include "search/messages/email_search.h"
#include "search/messages/store_walk.h"
#include "viewer/find_legacy_message.h"

using namespace platform;

namespace {

// Hands the folder of kind `folder` of every store but "SMS" to
// FindLegacyMessage, store by store in the stores table's order.
void LookInEveryStore(ViewerState& viewer, ResultTables& tables, MapiSession& session, MapiTable& stores,
                      FolderKind folder, int32_t emailIndex, WindowHandle owner) {
  ForEachStore(session, stores, [&](MsgStore& store) {
    PropValueArray values;
    if (ChosenFolderEntryId(store, folder, StoreSelection::AllButSms, values))
      FindLegacyMessage(viewer, tables, store, std::move(values), emailIndex, owner);
  });  // values not handed over are freed before their store is released
}

}  // namespace

void OpenLegacyEmail(ViewerState& viewer, ResultTables& tables, int emailIndex, WindowHandle owner) {
  viewer.viewedEmailIndex = emailIndex;
  if (emailIndex < 0 || emailIndex >= kEmailResultCapacity) return;
  ComLibrary com;
  ComLibrary::Initialize(nullptr, kCoInitMultithreaded, com);  // its result is not looked at
  MapiLibrary library;
  if (!Succeeded(MapiLibrary::Initialize(nullptr, library))) return;
  MapiSession session;
  if (!Succeeded(MapiSession::LogonEx(0, nullptr, nullptr, 0, session))) return;
  {
    MapiTable stores;
    const int32_t folder = tables.emailViewRecords[emailIndex].folder;
    if (Succeeded(session.GetMsgStoresTable(MAPI_UNICODE, stores)) && folder >= 0 && folder < kFolderKindCount)
      LookInEveryStore(viewer, tables, session, stores, static_cast<FolderKind>(folder), emailIndex, owner);
  }  // the stores table is released before the logoff
  session.Logoff(0, 0, 0);
  session = MapiSession();
  library = MapiLibrary();
}  // COM is stopped last
