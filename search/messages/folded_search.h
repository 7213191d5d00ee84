#pragma once
#include <cstddef>

// The content test of a message in one pass: whether the query occurs in the
// text upper-cased unit by unit (as CharUpper folds it), without folding the
// text first. The answer is FieldMatches's on a copy of the text.

// True when `query` (zero-terminated, already folded when `fold`) occurs in
// `text` up to its first zero unit, each unit of the text upper-cased first
// when `fold`. The empty query occurs in every text.
bool ContainsFoldedText(const char16_t* text, const char16_t* query, bool fold);

// The same test over `length` bytes, each byte one unit (0 to 255), none of
// them zero: it looks for the bytes that fold to the query's first unit with
// memchr and compares only there.
bool ContainsFoldedBytes(const unsigned char* bytes, std::size_t length, const char16_t* query, bool fold);
