#pragma once
// A thin RAII layer over SQLite for the host's stores (store.db).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <sqlite3.h>

namespace host {

enum class OpenMode {
  ReadOnly,   // the searches: never writes, fails when the file is missing
  ReadWrite,  // the device tools: creates the file when missing
};

class Statement;

class Database {
 public:
  // Nothing when the file cannot be opened in that mode or is not a database;
  // then `why`, when given, holds SQLite's own words for the cause, and
  // `rollbackPending`, when given, whether the cause is a writer that stopped
  // half-way: its journal must be rolled back, which a reading cannot do.
  static std::optional<Database> Open(const std::filesystem::path& path, OpenMode mode, std::string* why = nullptr,
                                      bool* rollbackPending = nullptr);

  // Runs one or more statements without results; false (and LastError) on failure.
  bool Execute(std::string_view sql);

  // Prepares one statement; an invalid Statement on failure.
  Statement Prepare(std::string_view sql);

  std::string LastError() const;
  int64_t LastInsertRowId() const;
  sqlite3* Handle() const { return db_; }

  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

 private:
  explicit Database(sqlite3* db) : db_(db) {}
  sqlite3* db_ = nullptr;
};

// A prepared statement. Bind indices are 1-based, column indices 0-based.
class Statement {
 public:
  bool IsValid() const { return stmt_ != nullptr; }

  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, double value);
  Statement& Bind(int index, std::string_view text);  // UTF-8
  // UTF-8 that the statement reads in place: `text` must stay as it is until
  // the statement is reset or bound again. Spares a copy per value.
  Statement& BindUnowned(int index, std::string_view text);
  Statement& Bind(int index, std::u16string_view text);
  Statement& BindBlob(int index, std::span<const std::byte> bytes);
  Statement& BindNull(int index);

  enum class StepResult { Row, Done, Error };
  StepResult Step();
  // Steps a statement without results; true when it ran to the end.
  bool Run() { return Step() == StepResult::Done; }
  bool Reset();  // ready to run again with new bindings

  bool IsNull(int column) const;
  bool IsText(int column) const;  // the column's value is stored as text
  // What the column's value is stored as, in one question where IsNull and
  // IsText would ask twice.
  enum class Storage { Null, Text, Other };
  Storage StorageOf(int column) const;
  int64_t ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }
  double ColumnDouble(int column) const;
  std::u16string_view ColumnText16(int column) const;  // valid until the next step
  std::string ColumnText(int column) const;
  // The column's text as stored (UTF-8), valid until the next step. Inline,
  // as ColumnInt: the stores' walks read every row's columns through them.
  std::span<const unsigned char> ColumnTextBytes(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
  }
  std::span<const std::byte> ColumnBlob(int column) const;

  Statement() = default;
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

 private:
  friend class Database;
  explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace host
