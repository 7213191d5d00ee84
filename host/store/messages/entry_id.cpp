/*
 * Packs an object's kind and row id into an entry id, and gives the row id back only when every
 * other byte matches what packing writes.
 */
#include "host/store/messages/entry_id.h"

namespace host {

namespace {

constexpr uint8_t kMagic[4] = {'V', 'F', 'E', 'I'};

}  // namespace

EntryIdBytes MakeEntryId(EntryKind kind, int64_t rowId) {
  EntryIdBytes bytes{};
  for (std::size_t i = 0; i < 4; ++i) bytes[i] = kMagic[i];
  bytes[4] = static_cast<uint8_t>(kind);
  const auto row = static_cast<uint64_t>(rowId);
  // Shifting fixes the byte order whatever the machine's own: row 258 (0x0102) gives bytes 02 01,
  // then six zeros.
  for (std::size_t i = 0; i < 8; ++i) bytes[8 + i] = static_cast<uint8_t>(row >> (8 * i));
  return bytes;
}

std::optional<int64_t> EntryIdRow(std::span<const uint8_t> entryId, EntryKind kind) {
  if (entryId.size() != kEntryIdSize) return std::nullopt;
  for (std::size_t i = 0; i < 4; ++i)
    if (entryId[i] != kMagic[i]) return std::nullopt;
  if (entryId[4] != static_cast<uint8_t>(kind) || entryId[5] != 0 || entryId[6] != 0 || entryId[7] != 0)
    return std::nullopt;
  uint64_t row = 0;
  for (std::size_t i = 0; i < 8; ++i) row |= static_cast<uint64_t>(entryId[8 + i]) << (8 * i);
  return static_cast<int64_t>(row);
}

}  // namespace host
