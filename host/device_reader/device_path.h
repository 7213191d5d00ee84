#pragma once
// Device paths as fixtures and device.json write them: UTF-8, "\" first.

#include <filesystem>
#include <optional>
#include <string>

namespace host {

// A fixture's device path ("\a\b") as a relative host path below fs/, or
// nothing when it is not a device path or leads outside the device.
std::optional<std::filesystem::path> FixtureDevicePath(const std::string& devicePath);

}  // namespace host
