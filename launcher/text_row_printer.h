#pragma once
// Rows of a command-line search as text: subject TAB attribute in UTF-8, one
// row a line, printed as they come; a tab or line break inside a text is
// printed as a blank. On a terminal every other control character (C0, DEL
// and C1) is printed as a visible escape, \x1b, so that no text of a device
// can move the cursor, colour or retitle the terminal or reach its
// clipboard; into a pipe or a file the texts go as they are.

#include <cstdio>
#include <string>

#include "search/run/row_sink.h"

enum class ControlCharacters { AsTheyAre, Escaped };

// `text` as a row prints it.
std::string PrintableRowText(const char16_t* text, ControlCharacters controls);

class TextRowPrinter : public RowSink {
 public:
  TextRowPrinter(std::FILE* out, ControlCharacters controls) : out_(out), controls_(controls) {}

  void ClearRows() override {}
  void SetRowCountHint(int) override {}
  void AddResultRow(int position, const char16_t* subjectText, const char16_t* attributeText) override;

 private:
  std::FILE* out_;
  ControlCharacters controls_;
};
