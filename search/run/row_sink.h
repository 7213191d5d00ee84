#pragma once
// Where a search run puts its rows: on the device the result list view; a
// command-line run or a test may collect them instead.

class RowSink {
 public:
  virtual ~RowSink() = default;

  // Removes every row.
  virtual void ClearRows() = 0;
  // Tells how many rows are about to come; it limits nothing.
  virtual void SetRowCountHint(int rows) = 0;
  // Inserts a row at `position` (rows come in increasing position) with
  // `subjectText` in the first column and `attributeText` in the second.
  virtual void AddResultRow(int position, const char16_t* subjectText, const char16_t* attributeText) = 0;
};
