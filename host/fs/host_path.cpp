#include "host/fs/host_path.h"

#include "core/text.h"
#include "host/device/device.h"

namespace host {

std::u16string HostNameToDevice(std::string_view hostName) {
  return Utf8ToUtf16(hostName).value_or(u"");
}

std::string DeviceNameToHost(std::u16string_view deviceName) { return Utf16ToUtf8(deviceName); }

std::optional<std::filesystem::path> DevicePathToHost(std::u16string_view devicePath) {
  if (devicePath.empty() || devicePath[0] != u'\\') return std::nullopt;
  std::filesystem::path path = CurrentDevice().FileSystemRoot();
  std::size_t start = 1;
  while (start < devicePath.size()) {
    std::size_t end = devicePath.find(u'\\', start);
    if (end == std::u16string_view::npos) end = devicePath.size();
    const auto component = devicePath.substr(start, end - start);
    if (component == u"." || component == u"..") return std::nullopt;
    if (!component.empty()) path /= DeviceNameToHost(component);
    start = end + 1;
  }
  return path;
}

}  // namespace host
