#pragma once
// The two cuts the email search makes in a message's MIME text: the
// recipients out of its "To:" header and the content after its header block.
// Lines end in LF or CR LF; a lone CR is part of its line. Each cut reads
// either the text as 16-bit units or its bytes as they were read, each byte
// one unit, and gives the same places in both.

#include <cstddef>
#include <string_view>

// After the first "To:" (case-sensitive, also the end of a longer header
// name): the units up to and including the first ">" after it. With no ">"
// after it, the rest of that line; with no "To:" at all, nothing.
std::u16string_view CutRecipients(std::u16string_view text);
std::string_view CutRecipients(std::string_view bytes);

// Where the content begins: after the header block, whose lines (ending in
// LF or CR LF) each hold a colon or begin with a blank or a TAB. The block
// ends at an empty line (the content follows it), at a line that is not a
// header line (the content begins with it), or at the end of the text (no
// content; a last line without a line ending is never judged). An empty
// first line ends an empty block. Answers text.size() when there is no
// content.
std::size_t ContentStart(std::u16string_view text);
std::size_t ContentStart(std::string_view bytes);
