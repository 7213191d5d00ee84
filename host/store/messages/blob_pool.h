#pragma once
// Read-only incremental-blob handles of one connection, kept between
// streams while a walk over a folder lasts. Opening a handle compiles a
// statement each time; moving a kept one to another row (sqlite3_blob_reopen)
// does not. A kept handle holds the connection's read transaction, so
// handles are kept only while the walk is on and are closed when it ends.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace host {

struct BlobClose {
  void operator()(sqlite3_blob* blob) const { sqlite3_blob_close(blob); }
};
using BlobHandle = std::unique_ptr<sqlite3_blob, BlobClose>;

class BlobPool {
 public:
  // `db` outlives the pool.
  explicit BlobPool(sqlite3* db) : db_(db) {}

  // A handle on `column` of `table` (string literals) at `row`: a kept one
  // moved there, or a new one. Null when the row holds no text or blob there.
  BlobHandle Open(const char* table, const char* column, int64_t row);
  // Keeps `handle`, open on `column` of `table`, for a later Open while the
  // walk is on; closes it otherwise.
  void Return(const char* table, const char* column, BlobHandle handle);

  void StartKeeping() { keeping_ = true; }
  // Closes every kept handle.
  void StopKeeping();

 private:
  struct Kept {
    const char* table;
    const char* column;
    BlobHandle handle;
  };

  sqlite3* db_;
  bool keeping_ = false;
  std::vector<Kept> kept_;
};

}  // namespace host
