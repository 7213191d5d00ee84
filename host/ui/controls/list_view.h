#pragma once
// A list view in report mode (columns, rows with sub-items) or list mode (one
// text per row), with the selection mark the program reads.

#include <string>
#include <vector>

#include "host/ui/window.h"
#include "platform/ui/controls.h"

namespace host::ui {

class ListView : public Window {
 public:
  struct Column {
    std::u16string text;
    int width = 0;
    int format = 0;
  };
  struct Row {
    std::vector<std::u16string> texts;  // item, then sub-items
    uint32_t state = 0;
    platform::LParam param = 0;
    int image = 0;
  };

  explicit ListView(WindowSystem& system) : Window(system, platform::kClassListView) {}

  platform::LResult HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
  std::string_view KindName() const override { return "listview"; }
  void DumpState(Json& entry) const override;

  const std::vector<Column>& Columns() const { return columns_; }
  const std::vector<Row>& Rows() const { return rows_; }
  int Mark() const { return mark_; }

  // The user taps row `row`: it becomes the only selected row and the mark,
  // then the dialog hears NM_CLICK. False when there is no such row.
  bool TapRow(int row);
  // The user taps the list where no row is: NM_CLICK, nothing marked anew.
  void TapEmpty();
  // A key press: the dialog hears LVN_KEYDOWN first, then Up and Down move
  // the mark and the selection.
  void KeyDown(uint16_t virtualKey);
  // Sets the selection mark only (-1 for none); false past the last row.
  bool SetMark(int row);

 private:
  platform::LResult InsertColumn(int position, const platform::ListViewColumn* column);
  platform::LResult InsertRow(const platform::ListViewItem* item);
  bool SetRowText(int row, const platform::ListViewItem* item);
  void SelectOnly(int row);

  std::vector<Column> columns_;
  std::vector<Row> rows_;
  int mark_ = -1;
  uint32_t listExStyle_ = 0;
  int countHint_ = 0;
};

}  // namespace host::ui
