#pragma once
// The mapping between device paths (UTF-16, "\" separated, below the device's
// fs/ folder) and host paths (bytes).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The host path of a device path, or nothing when it is not one ("\" first)
// or a component would lead outside the device ("." or "..").
std::optional<std::filesystem::path> DevicePathToHost(std::u16string_view devicePath);

// The device name of one host directory entry name (bytes).
std::u16string HostNameToDevice(std::string_view hostName);

// The host name of one device name component.
std::string DeviceNameToHost(std::u16string_view deviceName);

}  // namespace host
