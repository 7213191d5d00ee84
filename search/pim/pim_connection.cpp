#include "search/pim/pim_connection.h"

#include <optional>

namespace {

// PimConnection: the logged-on application object, and the start of the
// component library it needs.
struct PimConnection {
  platform::ComLibrary library;
  platform::PimApp app;
};

std::optional<PimConnection> pimConnection;

template <typename Item>
bool DisplayItem(platform::PimItems& items, int32_t position) {
  Item item;
  if (!platform::Succeeded(items.Item(position, item))) return false;
  item.Display();  // its result is not used
  return true;
}

}  // namespace

bool PimConnect() {
  PimDisconnect();  // at most one connection at a time
  PimConnection connection;
  if (!platform::Succeeded(
          platform::ComLibrary::Initialize(nullptr, platform::kCoInitMultithreaded, connection.library)))
    return false;
  if (!platform::Succeeded(platform::PimApp::CreateInstance(platform::kClsidApplication, nullptr,
                                                            platform::kClassContextInprocServer,
                                                            platform::kIidPOutlookApp, connection.app)))
    return false;                                                   // the library is stopped on the way out
  if (!platform::Succeeded(connection.app.Logon(0))) return false;  // the object is released, then the library
  pimConnection = std::move(connection);
  return true;
}

void PimDisconnect() {
  if (!pimConnection) return;
  pimConnection->app.Logoff();
  pimConnection->app = platform::PimApp();
  pimConnection.reset();  // stops the component library
}

platform::PimFolder PimOpenFolder(int32_t folderNumber) {
  platform::PimFolder folder;
  if (pimConnection && !platform::Succeeded(pimConnection->app.GetDefaultFolder(folderNumber, folder)))
    folder = platform::PimFolder();
  return folder;
}

bool PimOpenItem(int32_t folderNumber, int32_t position) {
  bool shown = false;
  if (PimConnect()) {
    platform::PimFolder folder = PimOpenFolder(folderNumber);
    platform::PimItems items;
    if (folder.IsOpen() && platform::Succeeded(folder.GetItems(items))) {
      switch (folderNumber) {
        case platform::kFolderTasks:
          shown = DisplayItem<platform::PimTask>(items, position);
          break;
        case platform::kFolderCalendar:
          shown = DisplayItem<platform::PimAppointment>(items, position);
          break;
        case platform::kFolderContacts:
          shown = DisplayItem<platform::PimContact>(items, position);
          break;
        default:
          break;
      }
    }
  }  // the collection and the folder are released before disconnecting
  PimDisconnect();
  return shown;
}
