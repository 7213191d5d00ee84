#pragma once
// Text helpers the importers share: charsets, a content key for items that
// bring no identifier of their own.

#include <optional>
#include <string>
#include <string_view>

namespace host {

// `bytes` in the charset named `charset` ("ISO-8859-1", "windows-1252",
// "UTF-8") as UTF-8; nothing when the charset is unknown. With no charset,
// well-formed UTF-8 stays as it is and anything else is read as
// windows-1252, the usual charset of older exports.
std::optional<std::string> CharsetToUtf8(std::string_view bytes, std::string_view charset);

// UTF-8 as UTF-16, with ill-formed bytes read as windows-1252.
std::u16string LenientUtf16(std::string_view bytes);

// A key standing for the bytes of an item: the hex of a 128-bit BLAKE2b
// hash, prefixed so it cannot be taken for an identifier the item brings.
std::string ContentKey(std::string_view bytes);

// ASCII letters in lower (upper) case; other bytes unchanged.
std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);

// `text` without the blanks (space, tab, CR, LF) at its ends.
std::string_view TrimBlanks(std::string_view text);

// `text` in double quotes for a message, cut after a few dozen bytes (never
// inside a UTF-8 character) and then ending in "...".
std::string QuotedExcerpt(std::string_view text);

}  // namespace host
