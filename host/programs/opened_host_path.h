#pragma once
// The host path a host command is handed for the device file a program was
// started on. The command follows links as it likes, so the device path is
// resolved here by the same rule as every read of the programs: a link is
// followed only while it leads to a place inside the device's fs/, never as
// an absolute host path (host/fs/open_beneath.h).

#include <filesystem>
#include <optional>
#include <string_view>

namespace host {

// The host path of the place `devicePath` resolves to below `fsRoot` (the
// target of a link inside, not the link); nothing when the path is not there
// or a link on it leads out of the device.
std::optional<std::filesystem::path> OpenedHostPath(const std::filesystem::path& fsRoot,
                                                    std::u16string_view devicePath);

}  // namespace host
