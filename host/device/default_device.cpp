/*
 * Finds the sample device's folder below the user's data folder and builds it from the sample
 * fixture when its device.json does not exist yet.
 */
#include "host/device/default_device.h"

#include <cstdlib>
#include <system_error>

#include "host/device/fixture.h"
#include "host/device/sample_device.h"

namespace host {

namespace {

// An empty variable counts as unset: with XDG_DATA_HOME="" the path comes from HOME.
std::optional<std::filesystem::path> DataHome() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg);
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local" / "share";
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> DefaultDevicePath(std::string& error) {
  auto data = DataHome();
  if (!data) {
    error = "no data folder: set HOME or XDG_DATA_HOME, or name a device with --device";
    return std::nullopt;
  }
  const auto device = *data / "vorel-find" / "sample-device";
  std::error_code ec;
  // A device.json marks a finished device, since it is written after every section; a non-empty
  // folder without one makes the creation below fail.
  if (std::filesystem::exists(device / "device.json", ec)) return device;
  std::filesystem::create_directories(device.parent_path(), ec);
  if (!CreateDeviceFromFixture(SampleDeviceFixture(), device, error)) return std::nullopt;
  return device;
}

}  // namespace host
