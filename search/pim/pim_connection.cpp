#include "search/pim/pim_connection.h"

namespace {

template <typename Item>
bool DisplayItem(platform::PimItems& items, int32_t position) {
  Item item;
  if (!platform::Succeeded(items.Item(position, item))) return false;
  item.Display();  // its result is not used
  return true;
}

}  // namespace

PimConnection::PimConnection() {
  if (!platform::Succeeded(platform::ComLibrary::Initialize(nullptr, platform::kCoInitMultithreaded, library_))) return;
  if (!platform::Succeeded(platform::PimApp::CreateInstance(platform::kClsidApplication, nullptr,
                                                            platform::kClassContextInprocServer,
                                                            platform::kIidPOutlookApp, app_)) ||
      !platform::Succeeded(app_.Logon(0))) {
    Close();  // the object is released, then the library is stopped
    return;
  }
  open_ = true;
}

PimConnection::~PimConnection() {
  if (open_) app_.Logoff();
  Close();
}

void PimConnection::Close() {
  app_ = platform::PimApp();
  library_ = platform::ComLibrary();
  open_ = false;
}

platform::PimFolder PimConnection::OpenFolder(int32_t folderNumber) {
  platform::PimFolder folder;
  if (open_ && !platform::Succeeded(app_.GetDefaultFolder(folderNumber, folder))) folder = platform::PimFolder();
  return folder;
}

bool PimOpenItem(int32_t folderNumber, int32_t position) {
  bool shown = false;
  PimConnection connection;
  if (connection.IsOpen()) {
    platform::PimFolder folder = connection.OpenFolder(folderNumber);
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
  }  // the collection and the folder are released before the connection closes
  return shown;
}
