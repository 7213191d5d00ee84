#pragma once
// The result list (list view 1051 of the main dialog): its two columns, the
// rows a search run adds, and the taps and keys that open a row.

#include "platform/ui/window.h"
#include "search/run/row_sink.h"
#include "shell/program_state.h"

// The search run's rows, as messages to the dialog's list view.
class ResultListSink : public RowSink {
 public:
  explicit ResultListSink(platform::WindowHandle dialog);

  void ClearRows() override;
  void SetRowCountHint(int rows) override;
  void AddResultRow(int position, const char16_t* subjectText, const char16_t* attributeText) override;

 private:
  platform::WindowHandle list_;
};

// Column 0 "Subject", 100 pixels; column 1 "Attribute", 500 pixels.
void CreateResultColumns(platform::WindowHandle dialog);

// WM_NOTIFY of the main dialog: a tap on the list, or Enter or Up on it,
// opens the row at the selection mark, by the last search of `state`. False
// for every other notification, which is left to the platform.
bool HandleResultListNotify(ProgramState& state, platform::WindowHandle dialog, platform::LParam lParam);
