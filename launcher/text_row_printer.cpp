/*
 * Writes each result row with a single write, after blanking separators inside both texts.
 */
#include "launcher/text_row_printer.h"

#include <string>

#include "base/text.h"

namespace {

std::string Printable(const char16_t* text) {
  std::string utf8 = Utf16ToUtf8(text);
  // Bytes of multi-byte UTF-8 characters are 0x80 or above, so none matches.
  for (char& c : utf8)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return utf8;
}

}  // namespace

void TextRowPrinter::AddResultRow(int, const char16_t* subjectText, const char16_t* attributeText) {
  const std::string line = Printable(subjectText) + '\t' + Printable(attributeText) + '\n';
  std::fwrite(line.data(), 1, line.size(), out_);
}
