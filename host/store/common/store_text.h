#pragma once
// The UTF-16 of a text read from store.db, converted from its stored UTF-8
// exactly as SQLite itself converts when asked for UTF-16 (so a text reads
// the same either way, bytes that are not UTF-8 included), but straight into
// the caller's string, without SQLite's own conversion buffer.

#include <span>
#include <string>

namespace host {

// Appends the UTF-16 of `utf8` to `out`.
void AppendStoreText(std::span<const unsigned char> utf8, std::u16string& out);

}  // namespace host
