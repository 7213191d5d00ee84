#include "launcher/text_row_printer.h"

#include <string_view>

#include "base/text.h"

namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

void AppendEscape(std::string& out, char32_t c) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[(c >> 4) & 15];
  out += kDigits[c & 15];
}

}  // namespace

std::string PrintableRowText(const char16_t* text, ControlCharacters controls) {
  std::string printable;
  std::u16string_view units(text);
  std::size_t runStart = 0;
  // Control characters are single units; the text between them is converted whole.
  const auto flushRun = [&](std::size_t end) {
    printable += Utf16ToUtf8(units.substr(runStart, end - runStart));
  };
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t c = units[i];
    if (!IsControl(c)) continue;
    flushRun(i);
    runStart = i + 1;
    if (c == u'\t' || c == u'\n' || c == u'\r')
      printable += ' ';
    else if (controls == ControlCharacters::Escaped)
      AppendEscape(printable, c);
    else
      printable += Utf16ToUtf8(units.substr(i, 1));
  }
  flushRun(units.size());
  return printable;
}

void TextRowPrinter::AddResultRow(int, const char16_t* subjectText, const char16_t* attributeText) {
  const std::string line =
      PrintableRowText(subjectText, controls_) + '\t' + PrintableRowText(attributeText, controls_) + '\n';
  std::fwrite(line.data(), 1, line.size(), out_);
}
