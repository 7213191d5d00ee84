#pragma once
// Rows of a command-line search as text: subject TAB attribute in UTF-8, one
// row a line, printed as they come; a tab or line break inside a text is
// printed as a blank.

#include <cstdio>

#include "search/run/row_sink.h"

class TextRowPrinter : public RowSink {
 public:
  explicit TextRowPrinter(std::FILE* out) : out_(out) {}

  void ClearRows() override {}
  void SetRowCountHint(int) override {}
  void AddResultRow(int position, const char16_t* subjectText, const char16_t* attributeText) override;

 private:
  std::FILE* out_;
};
