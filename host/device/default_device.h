#pragma once
// The device used when none is named: the example device, made on first use
// in the user's data folder ($XDG_DATA_HOME/vorel-find/sample-device, else
// ~/.local/share/vorel-find/sample-device).

#include <filesystem>
#include <optional>
#include <string>

namespace host {

std::optional<std::filesystem::path> DefaultDevicePath(std::string& error);

}  // namespace host
