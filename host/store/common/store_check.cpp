#include "host/store/common/store_check.h"

#include <system_error>

#include "host/store/common/database.h"

namespace host {

std::optional<std::string> StoreFault(const std::filesystem::path& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  if (ec) return path.string() + ": " + ec.message();
  // A FIFO would block the open; a folder or a device node is no store either.
  if (status.type() != std::filesystem::file_type::regular) return path.string() + ": not a regular file";
  // Opened as the searches open it, so the check leaves the folder as a search does.
  std::string why;
  bool rollbackPending = false;
  if (Database::Open(path, OpenMode::ReadOnly, &why, &rollbackPending)) return std::nullopt;
  // A writer that was killed leaves its rollback journal; a reading cannot
  // roll it back, the device tool can.
  if (rollbackPending)
    return path.string() + ": an import into the device stopped half-way; \"finder-device restore " +
           path.parent_path().string() + "\" puts the device back as it was before it";
  return path.string() + ": cannot be read as a database (" + why + ")";
}

}  // namespace host
