/*
 * Puts the built-in manual page into a device folder. InstallUserManual opens the device for its
 * programFile setting, turns that into the manual's device path with UserManualDevicePath, maps it
 * below the device's file system root and writes the bytes there.
 */
#include "host/device/user_manual.h"

#include <fstream>
#include <system_error>

#include "core/text.h"
#include "host/device/device.h"
#include "host/fs/host_path.h"

namespace host {

namespace fs = std::filesystem;

// Generated from docs/user-manual.htm by the build.
extern const unsigned char kUserManualPageBytes[];
extern const std::size_t kUserManualPageSize;

std::string_view UserManualPage() {
  return {reinterpret_cast<const char*>(kUserManualPageBytes), kUserManualPageSize};
}

std::u16string UserManualDevicePath(std::u16string_view programFile) {
  // The program's folder, as the program finds it: everything before the
  // last backslash; a path without one is kept whole.
  const auto slash = programFile.rfind(u'\\');
  // "\Apps\Find\find.exe" gives "\Apps\Find", to which the manual's name is added.
  std::u16string path(slash == std::u16string_view::npos ? programFile : programFile.substr(0, slash));
  path += u"\\Vorel Find For PPC_user_manual.htm";
  return path;
}

bool InstallUserManual(const fs::path& deviceDir, std::string& error) {
  auto device = OpenDevice(deviceDir, error);
  if (!device) return false;
  const std::u16string devicePath = UserManualDevicePath(device->settings.programFile);
  const auto hostPath = DevicePathBelow(device->FileSystemRoot(), devicePath);
  if (!hostPath) {
    error = "the user manual's path is not a device path: " + Utf16ToUtf8(devicePath);
    return false;
  }
  std::error_code ec;
  if (fs::exists(*hostPath, ec)) return true;
  // The error code is not looked at here: without the folder the stream fails to open, and the
  // check after writing reports it.
  fs::create_directories(hostPath->parent_path(), ec);
  std::ofstream out(*hostPath, std::ios::binary);
  const std::string_view page = UserManualPage();
  out.write(page.data(), static_cast<std::streamsize>(page.size()));
  // Flushing first matters, since buffered bytes may only fail when they reach the disk.
  if (!out.flush()) {
    error = "cannot write the user manual to " + hostPath->string();
    return false;
  }
  return true;
}

}  // namespace host
