#pragma once
// Opening a device folder: device.json read strictly, by the one settings
// reader (host/device_reader/device_settings.h).

#include <filesystem>
#include <optional>
#include <string>

#include "host/device/device.h"

namespace host {

// device.json is refused when larger than this.
inline constexpr std::size_t kMaxDeviceJsonBytes = 1 << 20;

// Reads the device folder `dir`. Nothing, with `error` set to one line that
// names the file and, where one is at fault, the key, when `dir` is not a
// device: no device.json, one that is not a regular file, not JSON, or a
// setting that is unknown, of the wrong type or out of range.
std::optional<Device> OpenDevice(const std::filesystem::path& dir, std::string& error);

}  // namespace host
