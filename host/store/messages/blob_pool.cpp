#include "host/store/messages/blob_pool.h"

#include <cstring>

namespace host {

namespace {

bool SameColumn(const char* table, const char* column, const char* otherTable, const char* otherColumn) {
  return std::strcmp(table, otherTable) == 0 && std::strcmp(column, otherColumn) == 0;
}

}  // namespace

BlobHandle BlobPool::Open(const char* table, const char* column, int64_t row) {
  for (auto kept = kept_.begin(); kept != kept_.end(); ++kept) {
    if (!SameColumn(kept->table, kept->column, table, column)) continue;
    BlobHandle handle = std::move(kept->handle);
    kept_.erase(kept);
    // A failed move leaves the handle aborted; a new open then gives the
    // answer a first open gives.
    if (sqlite3_blob_reopen(handle.get(), row) == SQLITE_OK) return handle;
    break;
  }
  sqlite3_blob* opened = nullptr;
  const int result = sqlite3_blob_open(db_, "main", table, column, row, /*read-only*/ 0, &opened);
  BlobHandle handle(opened);
  if (result != SQLITE_OK) return nullptr;
  return handle;
}

void BlobPool::Return(const char* table, const char* column, BlobHandle handle) {
  if (!keeping_ || !handle) return;
  for (const Kept& kept : kept_)
    if (SameColumn(kept.table, kept.column, table, column)) return;  // one kept per column is enough
  kept_.push_back({table, column, std::move(handle)});
}

void BlobPool::StopKeeping() {
  keeping_ = false;
  kept_.clear();
}

}  // namespace host
