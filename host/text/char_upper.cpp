#include "platform/text_case.h"

#include <cstdint>

namespace {

// ICU's simple upper-case mapping of every unit, written at build time from
// ICU by upper_table_gen.cpp: the search folds without loading ICU.
#include "host/text/upper_table.inc"

}  // namespace

char16_t CharUpperUnit(char16_t unit) {
  if (unit < 0x80) return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 0x20) : unit;
  return static_cast<char16_t>(unit + kUpperDeltaRows[kUpperRowOfBlock[unit >> 8]][unit & 0xFF]);
}

void CharUpper(char16_t* text) {
  for (; *text != 0; ++text) *text = CharUpperUnit(*text);
}

void CharUpper(char16_t* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) text[i] = CharUpperUnit(text[i]);
}
