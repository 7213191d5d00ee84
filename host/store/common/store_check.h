#pragma once
// Whether a device's store.db can be read, for a caller that must say why
// not (the command-line search) rather than find nothing quietly.

#include <filesystem>
#include <optional>
#include <string>

namespace host {

// Nothing when `path` is missing (a device with files only) or is a database
// that can be read now; else one line naming the file and the cause: not a
// regular file, not a database, locked for longer than a read waits, ...
std::optional<std::string> StoreFault(const std::filesystem::path& path);

}  // namespace host
