/*
 * Turns a folder's device.json into a Device in three steps: a size-limited read, a parse that
 * reports failure without throwing, and ReadDeviceSettings. The first failing step ends it.
 */
#include "host/device_reader/device_reader.h"

#include "host/device_reader/device_settings.h"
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
  const auto json = nlohmann::json::parse(*read.bytes, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    error = file.string() + ": not valid JSON";
    return std::nullopt;
  }
  // Settings absent from device.json keep the values a new Device starts with.
  Device device;
  device.root = dir;
  std::string fault;
  if (!ReadDeviceSettings(json, device.settings, fault)) {
    error = file.string() + ": " + fault;
    return std::nullopt;
  }
  return device;
}

}  // namespace host
