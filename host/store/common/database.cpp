#include "host/store/common/database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "host/unique_fd.h"

namespace host {

namespace {

// SQLite opens whatever the path names and blocks on a FIFO: only a regular
// file (or, when creating, nothing yet) is handed to it.
bool MayOpen(const std::filesystem::path& path, OpenMode mode) {
  struct stat info;
  if (::stat(path.c_str(), &info) == 0) return S_ISREG(info.st_mode);
  return errno == ENOENT && mode == OpenMode::ReadWrite;
}

// Whether the database file's header marks it as in WAL mode (file format
// versions 2 for writing and reading). Opened without waiting, so that a
// FIFO in its place does not block here.
bool HeaderSaysWal(const std::filesystem::path& path) {
  const UniqueFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  unsigned char header[20] = {};
  if (::pread(file.Get(), header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) return false;
  return header[18] == 2 && header[19] == 2;
}

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// A file: URI of `path`, with the characters a URI gives a meaning escaped.
std::string FileUri(const std::filesystem::path& path, std::string_view parameters) {
  std::string uri = "file:";
  for (const char c : path.string()) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      uri += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri.append("?").append(parameters);
}

// What a reading opens. A reader of a database in WAL mode creates its -wal
// and -shm files beside it and, being read-only, cannot remove them again.
// When neither is there, no connection has the database open and everything
// is in the main file, so it is read as it stands, taking no locks and making
// no files (a writer that copies its log back while such a search runs may
// make that search fail; it never changes the store). With the files there,
// the ordinary read-only open reads the log too.
std::string ReadingName(const std::filesystem::path& path, int& flags) {
  const std::string wal = path.string() + "-wal", shm = path.string() + "-shm";
  if (!HeaderSaysWal(path) || Exists(wal) || Exists(shm)) return path.string();
  flags |= SQLITE_OPEN_URI;
  return FileUri(path, "immutable=1");
}

}  // namespace

std::optional<Database> Database::Open(const std::filesystem::path& path, OpenMode mode, std::string* why,
                                       bool* rollbackPending) {
  if (rollbackPending) *rollbackPending = false;
  const auto fail = [why](const char* cause) -> std::optional<Database> {
    if (why) *why = cause;
    return std::nullopt;
  };
  if (!MayOpen(path, mode)) return fail("not a regular file");
  // One thread uses a connection: SQLite need not lock it around every call.
  int flags = SQLITE_OPEN_NOMUTEX |
              (mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  const std::string name = mode == OpenMode::ReadOnly ? ReadingName(path, flags) : path.string();
  sqlite3* db = nullptr;
  if (const int status = sqlite3_open_v2(name.c_str(), &db, flags, nullptr); status != SQLITE_OK) {
    const std::string cause = db ? sqlite3_errmsg(db) : sqlite3_errstr(status);
    sqlite3_close(db);
    return fail(cause.c_str());
  }
  sqlite3_busy_timeout(db, 200);
  Database database(db);
  // A file that is not a database fails on its first read, not on open.
  if (!database.Execute("SELECT count(*) FROM sqlite_master")) {
    if (rollbackPending) *rollbackPending = sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK;
    return fail(database.LastError().c_str());
  }
  return database;
}

bool Database::Execute(std::string_view sql) {
  std::string text(sql);
  return sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

Statement Database::Prepare(std::string_view sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return Statement();
  }
  return Statement(stmt);
}

std::string Database::LastError() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

int64_t Database::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

Database::Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    sqlite3_close(db_);
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

Database::~Database() { sqlite3_close(db_); }

Statement& Statement::Bind(int index, int64_t value) {
  sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

Statement& Statement::Bind(int index, double value) {
  sqlite3_bind_double(stmt_, index, value);
  return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
  sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::BindUnowned(int index, std::string_view text) {
  sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  return *this;
}

Statement& Statement::Bind(int index, std::u16string_view text) {
  sqlite3_bind_text16(stmt_, index, text.data(), static_cast<int>(text.size() * 2), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::BindBlob(int index, std::span<const std::byte> bytes) {
  sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::BindNull(int index) {
  sqlite3_bind_null(stmt_, index);
  return *this;
}

Statement::StepResult Statement::Step() {
  if (!stmt_) return StepResult::Error;
  switch (sqlite3_step(stmt_)) {
    case SQLITE_ROW:
      return StepResult::Row;
    case SQLITE_DONE:
      return StepResult::Done;
    default:
      return StepResult::Error;
  }
}

bool Statement::Reset() {
  if (!stmt_) return false;
  sqlite3_clear_bindings(stmt_);
  return sqlite3_reset(stmt_) == SQLITE_OK;
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

bool Statement::IsText(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_TEXT; }

Statement::Storage Statement::StorageOf(int column) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
      return Storage::Null;
    case SQLITE_TEXT:
      return Storage::Text;
    default:
      return Storage::Other;
  }
}

double Statement::ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::u16string_view Statement::ColumnText16(int column) const {
  const void* text = sqlite3_column_text16(stmt_, column);
  if (!text) return {};
  const int bytes = sqlite3_column_bytes16(stmt_, column);
  return {static_cast<const char16_t*>(text), static_cast<std::size_t>(bytes) / 2};
}

std::string Statement::ColumnText(int column) const {
  const unsigned char* text = sqlite3_column_text(stmt_, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::span<const std::byte> Statement::ColumnBlob(int column) const {
  const void* blob = sqlite3_column_blob(stmt_, column);
  const int bytes = sqlite3_column_bytes(stmt_, column);
  if (!blob || bytes <= 0) return {};
  return {static_cast<const std::byte*>(blob), static_cast<std::size_t>(bytes)};
}

Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

}  // namespace host
