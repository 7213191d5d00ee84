#pragma once
// Entry ids of the host's message stores: 16 opaque bytes, unique in the
// device. The host makes them from the kind of object and its row in
// store.db; the program only compares and hands them back.
//
//   bytes 0-3   "VFEI"
//   byte 4      the kind of object
//   bytes 5-7   zero
//   bytes 8-15  the row id, little-endian

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace host {

enum class EntryKind : uint8_t { Store = 1, Folder = 2, Message = 3 };

inline constexpr std::size_t kEntryIdSize = 16;
using EntryIdBytes = std::array<uint8_t, kEntryIdSize>;

EntryIdBytes MakeEntryId(EntryKind kind, int64_t rowId);

// The row id of an entry id of `kind`; nothing for any other bytes.
std::optional<int64_t> EntryIdRow(std::span<const uint8_t> entryId, EntryKind kind);

}  // namespace host
