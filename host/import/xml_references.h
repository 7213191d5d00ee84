#pragma once
// The character and entity references of an XML text, decoded by us rather
// than by the XML reader, because phone backups write references XML does
// not allow and the reader cannot hand back faithfully: a character beyond
// the BMP as two references, one per UTF-16 surrogate ("&#55356;&#57207;"),
// and "&#0;", after which the reader's zero-terminated text would end.

#include <string>
#include <string_view>
#include <vector>

namespace host {

// `raw` (UTF-8 with its references as written) as UTF-16. The five
// predefined entities and decimal and hexadecimal character references are
// decoded; a high surrogate followed at once by a low one is their one
// character. What cannot be kept is named in `faults`, one short text each:
// a NUL is dropped, a lone surrogate or a number beyond U+10FFFF becomes
// U+FFFD. An "&" that begins no reference stays as written. Text that is not
// UTF-8 is read as windows-1252.
std::u16string DecodeXmlText(std::string_view raw, std::vector<std::string>& faults);

}  // namespace host
