/*
 * Splits a device path at its backslashes and joins the checked components with the host's
 * separator, so "\a\b" becomes a/b.
 */
#include "host/device_reader/device_path.h"

namespace host {

std::optional<std::filesystem::path> FixtureDevicePath(const std::string& devicePath) {
  if (devicePath.empty() || devicePath[0] != '\\') return std::nullopt;
  std::filesystem::path relative;
  std::size_t start = 1;
  // With `<=`, a trailing backslash gives one last empty component: "\a\" and "\" are refused.
  while (start <= devicePath.size()) {
    std::size_t end = devicePath.find('\\', start);
    if (end == std::string::npos) end = devicePath.size();
    const std::string component = devicePath.substr(start, end - start);
    if (component.empty() || component == "." || component == ".." ||
        component.find_first_of(std::string("/\0", 2)) != std::string::npos)
      return std::nullopt;
    relative /= component;
    start = end + 1;
  }
  if (relative.empty()) return std::nullopt;
  return relative;
}

}  // namespace host
