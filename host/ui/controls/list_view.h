#pragma once
// A list view in report mode (columns, rows with sub-items) or list mode (one
// text per row), with the selection mark the program reads.
//
// On the screen: column headers in report mode, the rows (a selected row
// filled across all columns with full-row selection), the mark framed while
// the list has the focus, and a scroll bar when not every row fits. A tap on
// a row taps it, a tap below the rows taps the list, a tap on the scroll bar
// turns a page; Enter, Up and Down are the list's keys, and the mark stays
// in view.

#include <string>
#include <vector>

#include "host/ui/controls/control.h"
#include "host/ui/controls/list_rows.h"
#include "platform/ui/controls.h"

namespace host::ui {

class ListView : public Control {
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

  static constexpr ControlKind kKind = ControlKind::ListView;

  explicit ListView(WindowSystem& system) : Control(system, platform::kClassListView) {}

  platform::LResult HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
  ControlKind Kind() const override { return kKind; }
  std::string_view KindName() const override { return "listview"; }
  void DumpState(Json& entry) const override;

  bool UserTap() override;
  bool UserKeyDown(uint16_t virtualKey) override;
  void Paint(Painter& painter, const ControlLook& look) const override;
  bool TakesFocus() const override { return true; }
  void OnTap(int x, int y, ControlScreen& screen) override;
  void OnKey(const KeyPress& key, ControlScreen& screen) override;
  bool OnScroll(int rows, ControlScreen& screen) override;
  std::optional<Gestures> GesturesFor(const UserAction& action, ControlScreen& screen) override;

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
  bool Report() const { return (Style() & platform::kLvsTypeMask) == platform::kLvsReport; }
  void PaintHeader(Painter& painter, const platform::Rect& header, const std::vector<std::pair<int, int>>& spans) const;
  void PaintRows(Painter& painter, const ListViewPlace& layout, int top, const std::vector<std::pair<int, int>>& spans,
                 bool focused) const;
  // Scrolls so that `row` is shown.
  void ShowRow(int row, ControlScreen& screen) const;

  std::vector<Column> columns_;
  std::vector<Row> rows_;
  int mark_ = -1;
  uint32_t listExStyle_ = 0;
  int countHint_ = 0;
};

}  // namespace host::ui
