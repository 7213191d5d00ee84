/*
 * Turns a device folder into a Device in three stages, a size-limited read of device.json, a JSON
 * parse and a settings check; the first to fail ends the call.
 */
#include "host/device_reader/device_reader.h"

#include "host/device_reader/device_settings.h"
#include "host/device_reader/json_checks.h"
#include "host/device_reader/regular_file.h"

namespace host {

std::optional<Device> OpenDevice(const std::filesystem::path& dir, std::string& error) {
  const auto file = dir / "device.json";
  const auto read = ReadRegularFile(file, kMaxDeviceJsonBytes);
  if (!read.bytes) {
    error = read.fault == FileReadFault::Missing ? "not a device (no device.json): " + dir.string()
                                                 : file.string() + ": " + read.message;
    return std::nullopt;
  }
  std::string fault;
  const auto json = ParseJsonText(*read.bytes, fault);
  if (!json) {
    error = file.string() + ": " + fault;
    return std::nullopt;
  }
  // Starts from the default member values, so a key absent from device.json keeps its default.
  Device device;
  device.root = dir;
  if (!ReadDeviceSettings(*json, device.settings, fault)) {
    error = file.string() + ": " + fault;
    return std::nullopt;
  }
  return device;
}

}  // namespace host
