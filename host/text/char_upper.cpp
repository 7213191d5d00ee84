/*
 * Uppercases UTF-16 text in place, one code unit at a time, so its length never changes: ASCII by
 * arithmetic, other units through ICU's single-character mapping, surrogates left as they are.
 */
#include "platform/text_case.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

char16_t CharUpperUnit(char16_t unit) {
  if (unit < 0x80) return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 0x20) : unit;
  if (U16_IS_SURROGATE(unit)) return unit;
  UChar32 upper = u_toupper(unit);
  if (upper < 0 || upper > 0xFFFF) return unit;
  return static_cast<char16_t>(upper);
}

void CharUpper(char16_t* text) {
  for (; *text != 0; ++text) *text = CharUpperUnit(*text);
}

void CharUpper(char16_t* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) text[i] = CharUpperUnit(text[i]);
}
