#pragma once
#include <cstddef>
// The platform's upper-casing of texts, one UTF-16 unit at a time.

// Converts `text` (zero-terminated) to upper case in place. Each unit is
// mapped on its own by the simple, locale-independent Unicode mapping;
// surrogate units, and units whose upper case lies outside the basic plane,
// stay as they are.
void CharUpper(char16_t* text);

// The same for the first `length` units of `text`, which need no terminator.
void CharUpper(char16_t* text, std::size_t length);

// The mapping of one unit.
char16_t CharUpperUnit(char16_t unit);
