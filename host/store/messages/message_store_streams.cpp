// Streams: read-only reads of a BLOB of store.db, only as far as they go.

#include <sqlite3.h>

#include <algorithm>

#include "host/store/messages/message_store_internal.h"

namespace platform {

struct MapiStreamState {
  [[no_unique_address]] host::MessagingLiveCount<&host::MessagingCounters::streams> counted;
  Connection connection;  // keeps the database open while the blob is
  const char* table = nullptr;
  const char* column = nullptr;
  host::BlobHandle blob;  // null: an empty stream
  int size = 0;
  int offset = 0;

  MapiStreamState() = default;
  ~MapiStreamState() {
    if (blob) connection->blobs.Return(table, column, std::move(blob));
  }
  MapiStreamState(const MapiStreamState&) = delete;
  MapiStreamState& operator=(const MapiStreamState&) = delete;

  static void Attach(Stream& stream, std::unique_ptr<MapiStreamState> state) { stream.state_ = std::move(state); }
};

Stream::Stream() = default;
Stream::Stream(Stream&&) noexcept = default;
Stream& Stream::operator=(Stream&&) noexcept = default;
Stream::~Stream() = default;

HResult Stream::Read(void* buffer, uint32_t byteCount, uint32_t& bytesRead) {
  bytesRead = 0;
  if (!state_) return kResultFailed;
  if (buffer == nullptr && byteCount > 0) return kMapiErrorInvalidParameter;
  const int left = state_->size - state_->offset;
  const int count = static_cast<int>(std::min<int64_t>(byteCount, left));
  if (count > 0) {
    if (sqlite3_blob_read(state_->blob.get(), buffer, count, state_->offset) != SQLITE_OK) return kResultFailed;
    state_->offset += count;
    bytesRead = static_cast<uint32_t>(count);
    Counters().streamBytes += count;
    Counters().largestRead = std::max<int64_t>(Counters().largestRead, state_->offset);
  }
  return kResultOk;
}

namespace message_store_internal {

// A read-only stream over one BLOB of store.db.
HResult OpenBlobStream(const Connection& connection, const char* table, const char* column, int64_t row,
                       Stream& stream) {
  auto state = std::make_unique<MapiStreamState>();
  state->connection = connection;
  state->table = table;
  state->column = column;
  state->blob = connection->blobs.Open(table, column, row);
  if (!state->blob) return kResultFailed;
  state->size = sqlite3_blob_bytes(state->blob.get());
  MapiStreamState::Attach(stream, std::move(state));
  return kResultOk;
}

// The stream of a property the object lacks, opened with MAPI_CREATE.
HResult OpenEmptyStream(Stream& stream) {
  MapiStreamState::Attach(stream, std::make_unique<MapiStreamState>());
  return kResultOk;
}

}  // namespace message_store_internal

}  // namespace platform
