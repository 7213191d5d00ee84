#include "host/store/common/store_check.h"

#include <sqlite3.h>

#include <system_error>

namespace host {

namespace {

// How long a read waits for a writer's lock, as the stores' own reads do.
constexpr int kLockWaitMs = 200;

class ReadOnlyConnection {
 public:
  explicit ReadOnlyConnection(const std::filesystem::path& path) {
    status_ = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    if (db_) sqlite3_busy_timeout(db_, kLockWaitMs);
  }
  ~ReadOnlyConnection() { sqlite3_close(db_); }
  ReadOnlyConnection(const ReadOnlyConnection&) = delete;
  ReadOnlyConnection& operator=(const ReadOnlyConnection&) = delete;

  // Nothing when the schema can be read; else SQLite's own words for why not.
  std::optional<std::string> ReadFault() {
    if (status_ == SQLITE_OK)
      status_ = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (status_ == SQLITE_OK) return std::nullopt;
    return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(status_);
  }

 private:
  sqlite3* db_ = nullptr;
  int status_ = SQLITE_OK;
};

}  // namespace

std::optional<std::string> StoreFault(const std::filesystem::path& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  if (ec) return path.string() + ": " + ec.message();
  // A FIFO would block the open; a folder or a device node is no store either.
  if (status.type() != std::filesystem::file_type::regular) return path.string() + ": not a regular file";
  ReadOnlyConnection connection(path);
  if (auto fault = connection.ReadFault()) return path.string() + ": cannot be read as a database (" + *fault + ")";
  return std::nullopt;
}

}  // namespace host
