/*
 * Keeps the columns, rows and selection mark of a list view, answers the program's messages about
 * them, and draws and operates the list on the screen. Selection is a state bit in each row, while
 * the mark is a separate index, so code that inserts or deletes rows must move the mark along.
 * Taps and keys from the screen are handed to the user input functions by control id; TapRow,
 * TapEmpty and KeyDown then change the state and notify the parent. The scroll position belongs to
 * the screen and is clamped to the present row count whenever it is read.
 */
#include "host/ui/controls/list_view.h"

#include <algorithm>

#include "base/text.h"
#include "host/ui/user_input.h"

namespace host::ui {

namespace {

std::u16string ItemText(const char16_t* text) { return TextParam(platform::PointerParam(text)); }

}  // namespace

platform::LResult ListView::HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  // The signed cast keeps a row of -1 as -1, which kLvmSetItemState takes as all rows and
  // kLvmGetNextItem as the place before the first.
  const int row = static_cast<int>(static_cast<intptr_t>(wParam));
  const int count = static_cast<int>(rows_.size());
  switch (message) {
    case platform::kLvmInsertColumn:
      return InsertColumn(row, platform::ParamPointer<const platform::ListViewColumn>(lParam));
    case platform::kLvmInsertItem:
      return InsertRow(platform::ParamPointer<const platform::ListViewItem>(lParam));
    case platform::kLvmSetItemText:
      return SetRowText(row, platform::ParamPointer<const platform::ListViewItem>(lParam)) ? 1 : 0;
    case platform::kLvmGetItemText: {
      auto* item = platform::ParamPointer<platform::ListViewItem>(lParam);
      if (!item || row < 0 || row >= count || item->subItem < 0) return 0;
      const auto& texts = rows_[static_cast<std::size_t>(row)].texts;
      const auto sub = static_cast<std::size_t>(item->subItem);
      // A sub-item that was never given a text reads as an empty string, since a row stores texts
      // only up to the last one set.
      return CopyText(sub < texts.size() ? texts[sub] : std::u16string(), item->text, item->textCapacity);
    }
    case platform::kLvmDeleteItem:
      if (row < 0 || row >= count) return 0;
      rows_.erase(rows_.begin() + row);
      // The mark stays with its row: with mark 3, deleting row 1 makes it 2, and deleting row 3
      // itself leaves no mark.
      if (mark_ == row)
        mark_ = -1;
      else if (mark_ > row)
        --mark_;
      return 1;
    case platform::kLvmDeleteAllItems:
      rows_.clear();
      mark_ = -1;
      return 1;
    case platform::kLvmGetItemCount:
      return count;
    case platform::kLvmSetItemCount:
      // The count is only remembered for DumpState; no rows are made or removed.
      countHint_ = row;
      return 1;
    case platform::kLvmSetExtendedStyle: {
      const uint32_t previous = listExStyle_;
      // A mask of zero stands for all bits, so the whole style is replaced; otherwise bits outside
      // the mask keep their values.
      const auto mask = wParam == 0 ? ~uint32_t{0} : static_cast<uint32_t>(wParam);
      listExStyle_ = (listExStyle_ & ~mask) | (static_cast<uint32_t>(lParam) & mask);
      return previous;
    }
    case platform::kLvmGetExtendedStyle:
      return listExStyle_;
    case platform::kLvmGetSelectionMark:
      return mark_;
    case platform::kLvmSetSelectionMark: {
      const int previous = mark_;
      // A row out of range leaves the mark as it was, and the answer is the previous mark either
      // way.
      SetMark(static_cast<int>(lParam));
      return previous;
    }
    case platform::kLvmSetItemState: {
      const auto* item = platform::ParamPointer<const platform::ListViewItem>(lParam);
      if (!item || row >= count) return 0;
      // A negative row changes every row, which on an empty list does nothing and still succeeds.
      // Only bits in stateMask change, several rows may end up selected, and the mark does not
      // move.
      for (int i = row < 0 ? 0 : row; i < (row < 0 ? count : row + 1); ++i) {
        auto& state = rows_[static_cast<std::size_t>(i)].state;
        state = (state & ~item->stateMask) | (item->state & item->stateMask);
      }
      return 1;
    }
    case platform::kLvmGetNextItem: {
      // The search begins after the given row, so a caller can pass each answer back in. With rows
      // 1 and 4 selected, -1 gives 1, 1 gives 4, and 4 gives -1. Without the selected flag the
      // next row counts, whatever its state.
      if ((lParam & platform::kLvniSelected) == 0) return row + 1 < count ? row + 1 : -1;
      for (int i = row + 1; i < count; ++i) {
        if ((rows_[static_cast<std::size_t>(i)].state & platform::kLvisSelected) != 0) return i;
      }
      return -1;
    }
    default:
      return Window::HandleMessage(message, wParam, lParam);
  }
}

// Fields not named in the mask keep their defaults; a width of 0 makes the column share the free
// space when drawn. A position past the end appends, and the answer is the real place: position 9
// with 2 columns gives 2.
platform::LResult ListView::InsertColumn(int position, const platform::ListViewColumn* column) {
  if (!column || position < 0) return -1;
  Column added;
  if ((column->mask & platform::kLvcfText) != 0) added.text = ItemText(column->text);
  if ((column->mask & platform::kLvcfWidth) != 0) added.width = column->width;
  if ((column->mask & platform::kLvcfFormat) != 0) added.format = column->format;
  const auto at = std::min<std::size_t>(static_cast<std::size_t>(position), columns_.size());
  columns_.insert(columns_.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
  return static_cast<platform::LResult>(at);
}

platform::LResult ListView::InsertRow(const platform::ListViewItem* item) {
  // A new row is always made through its first text; sub-item texts are set afterwards by
  // SetRowText, so a non-zero sub-item is refused.
  if (!item || item->subItem != 0 || item->item < 0) return -1;
  Row row;
  row.texts.emplace_back((item->mask & platform::kLvifText) != 0 ? ItemText(item->text) : std::u16string());
  if ((item->mask & platform::kLvifState) != 0) row.state = item->state & item->stateMask;
  if ((item->mask & platform::kLvifParam) != 0) row.param = item->param;
  if ((item->mask & platform::kLvifImage) != 0) row.image = item->image;
  const auto at = std::min<std::size_t>(static_cast<std::size_t>(item->item), rows_.size());
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
  // A row put at or before the mark pushes the marked row down: with mark 2, inserting at 2 makes
  // it 3 and inserting at 3 leaves it. No mark (-1) is below any position and stays.
  if (mark_ >= static_cast<int>(at)) ++mark_;
  return static_cast<platform::LResult>(at);
}

bool ListView::SetRowText(int row, const platform::ListViewItem* item) {
  if (!item || row < 0 || row >= static_cast<int>(rows_.size())) return false;
  const auto sub = static_cast<std::size_t>(item->subItem);
  // The first text can be set even when there are no columns, as in list mode; further sub-items
  // need a column.
  if (item->subItem < 0 || sub >= std::max<std::size_t>(columns_.size(), 1)) return false;
  auto& texts = rows_[static_cast<std::size_t>(row)].texts;
  // Texts grow on demand: setting sub-item 3 on a row with one text leaves empty strings at 1 and
  // 2.
  if (texts.size() <= sub) texts.resize(sub + 1);
  texts[sub] = ItemText(item->text);
  return true;
}

// Clears selection and focus on the other rows but keeps their remaining state bits. The row is
// not checked here, so callers must pass an existing one, as it also becomes the mark. Nobody is
// notified.
void ListView::SelectOnly(int row) {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    auto& state = rows_[i].state;
    state &= ~(platform::kLvisSelected | platform::kLvisFocused);
    if (static_cast<int>(i) == row) state |= platform::kLvisSelected | platform::kLvisFocused;
  }
  mark_ = row;
}

bool ListView::TapRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  // The selection changes before the notification, so a dialog that asks for the mark or the
  // selected row while handling the click gets the new one.
  SelectOnly(row);
  platform::ItemActivate activate;
  activate.item = row;
  NotifyParent(activate.header, platform::kNmClick);
  return true;
}

void ListView::TapEmpty() {
  platform::ItemActivate activate;
  NotifyParent(activate.header, platform::kNmClick);
}

void ListView::KeyDown(uint16_t virtualKey) {
  platform::ListViewKeyDown key;
  key.virtualKey = virtualKey;
  NotifyParent(key.header, platform::kLvnKeyDown);
  // The rows are counted after the notification because the dialog may add or delete some while
  // handling it. With no mark, Up and Down both go to row 0; at either end the mark stays put.
  const int count = static_cast<int>(rows_.size());
  if (count == 0) return;
  if (virtualKey == platform::kVkUp) SelectOnly(mark_ < 0 ? 0 : std::max(mark_ - 1, 0));
  if (virtualKey == platform::kVkDown) SelectOnly(std::min(mark_ + 1, count - 1));
}

bool ListView::UserTap() {
  TapEmpty();
  return true;
}

bool ListView::UserKeyDown(uint16_t virtualKey) {
  KeyDown(virtualKey);
  return true;
}

bool ListView::SetMark(int row) {
  if (row < -1 || row >= static_cast<int>(rows_.size())) return false;
  mark_ = row;
  return true;
}

void ListView::DumpState(Json& entry) const {
  entry["view"] = (Style() & platform::kLvsTypeMask) == platform::kLvsReport ? "report" : "list";
  Json columns = Json::array();
  for (const auto& column : columns_) columns.push_back(Utf16ToUtf8(column.text));
  entry["columns"] = std::move(columns);
  // Each row is padded to the number of columns, at least one: with 3 columns, a row holding only
  // "a" is written as "a" and two empty texts.
  const std::size_t width = std::max<std::size_t>(columns_.size(), 1);
  Json rows = Json::array();
  Json selected = Json::array();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    Json texts = Json::array();
    for (std::size_t sub = 0; sub < std::max(width, rows_[i].texts.size()); ++sub)
      texts.push_back(sub < rows_[i].texts.size() ? Utf16ToUtf8(rows_[i].texts[sub]) : "");
    rows.push_back(std::move(texts));
    if ((rows_[i].state & platform::kLvisSelected) != 0) selected.push_back(i);
  }
  entry["rows"] = std::move(rows);
  entry["mark"] = mark_;
  entry["selectedRows"] = std::move(selected);
  entry["fullRowSelect"] = (listExStyle_ & platform::kLvsExFullRowSelect) != 0;
  entry["countHint"] = countHint_;
}

// ---- On the screen

namespace {

// The columns' left edges and widths across `width`: a column without a
// width shares what the others leave.
std::vector<std::pair<int, int>> ColumnSpans(const std::vector<ListView::Column>& columns, int left, int width) {
  std::vector<std::pair<int, int>> spans;
  // There is always at least one span; PaintRows reads the first without checking.
  if (columns.empty()) {
    spans.emplace_back(left, width);
    return spans;
  }
  int fixed = 0;
  int open = 0;
  for (const auto& column : columns) {
    if (column.width > 0)
      fixed += column.width;
    else
      ++open;
  }
  // With a width of 200 and columns of 80, 0 and 0, the two open ones get (200 - 80) / 2 = 60
  // each. When fixed columns leave too little, an open one still gets 20 and may run past the
  // right edge.
  const int share = open > 0 ? std::max(20, (width - fixed) / open) : 0;
  int x = left;
  for (const auto& column : columns) {
    const int w = column.width > 0 ? column.width : share;
    spans.emplace_back(x, w);
    x += w;
  }
  return spans;
}

void PaintScrollBar(Painter& painter, const ListViewPlace& layout, int top, int rowCount) {
  const Painter::ClipScope bar(painter, layout.scrollBar);
  painter.Fill(layout.scrollBar, palette::kFace);
  const int height = layout.scrollBar.bottom - layout.scrollBar.top;
  // For a bar 100 high with 20 rows and 5 visible, the thumb is 25 high and the range is 15, so
  // top 15 puts it at 75, ending exactly at the bottom. The minimum of 8 can exceed a very short
  // bar, hence the clipping above.
  const int thumbHeight = std::max(8, height * layout.visibleRows / std::max(rowCount, 1));
  const int range = std::max(1, rowCount - layout.visibleRows);
  const int thumbTop = layout.scrollBar.top + (height - thumbHeight) * top / range;
  painter.Fill({layout.scrollBar.left + 1, thumbTop, layout.scrollBar.right - 1, thumbTop + thumbHeight},
               palette::kBorder);
}

}  // namespace

void ListView::Paint(Painter& painter, const ControlLook& look) const {
  const platform::Rect& place = look.place;
  painter.Fill(place, palette::kWhite);
  painter.Frame(place, look.focused ? palette::kFocus : palette::kBorder);
  const bool report = Report();
  const int rowCount = static_cast<int>(rows_.size());
  const ListViewPlace layout = PlaceListView(place, report, rowCount);
  // List mode passes no columns, even if some were inserted, and so gets one span across the whole
  // rows area.
  const auto spans =
      ColumnSpans(report ? columns_ : std::vector<Column>{}, layout.rows.left, layout.rows.right - layout.rows.left);
  if (report) PaintHeader(painter, layout.header, spans);
  const int top = ClampTop(look.scrollTop, rowCount, layout.visibleRows);
  PaintRows(painter, layout, top, spans, look.focused);
  if (layout.scrollBar.right > layout.scrollBar.left) PaintScrollBar(painter, layout, top, rowCount);
}

void ListView::PaintHeader(Painter& painter, const platform::Rect& header,
                           const std::vector<std::pair<int, int>>& spans) const {
  painter.Fill(header, palette::kHeader);
  painter.HorizontalLine(header.left, header.right, header.bottom - 1, palette::kLightBorder);
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    const auto [x, w] = spans[c];
    // The inset of 3 on the left and 2 on the right matches the cells in PaintRows, so headings
    // line up with the texts below.
    const platform::Rect cell{x + 3, header.top, std::min(x + w, header.right) - 2, header.bottom};
    painter.Text(cell, Utf16ToUtf8(columns_[c].text), TextColor(), FontStyle::Bold);
    painter.VerticalLine(x + w - 1, header.top + 2, header.bottom - 2, palette::kLightBorder);
  }
}

void ListView::PaintRows(Painter& painter, const ListViewPlace& layout, int top,
                         const std::vector<std::pair<int, int>>& spans, bool focused) const {
  const Painter::ClipScope clip(painter, layout.rows);
  const bool fullRow = (listExStyle_ & platform::kLvsExFullRowSelect) != 0;
  const int rowCount = static_cast<int>(rows_.size());
  // In list mode only a row's first text is drawn, even if it holds sub-items.
  const std::size_t cells = Report() ? std::max<std::size_t>(columns_.size(), 1) : 1;
  for (int i = top; i < rowCount; ++i) {
    const platform::Rect row = RowPlace(layout, top, i);
    // Rows are visited from the top one down, so the first that is not shown ends the drawing.
    if (row.bottom == 0) break;
    const auto& data = rows_[static_cast<std::size_t>(i)];
    const bool selected = (data.state & platform::kLvisSelected) != 0;
    if (selected) {
      // Without full-row selection the fill stops at the first column's end, and the text colour
      // below follows the same rule, so the other cells keep the normal colour on white.
      const int right = fullRow ? row.right : std::min(row.right, spans[0].first + spans[0].second);
      painter.Fill({row.left, row.top, right, row.bottom}, palette::kSelection);
    }
    for (std::size_t c = 0; c < cells && c < spans.size(); ++c) {
      const auto [x, w] = spans[c];
      const std::string text = c < data.texts.size() ? Utf16ToUtf8(data.texts[c]) : std::string();
      const bool inSelection = selected && (fullRow || c == 0);
      painter.Text({x + 3, row.top, std::min(x + w, row.right) - 2, row.bottom}, text,
                   inSelection ? palette::kSelectionText : TextColor());
    }
    // The mark can be on a row that is not selected, so its frame is drawn apart from the
    // selection fill.
    if (focused && i == mark_) painter.Frame(row, palette::kFocus);
  }
}

void ListView::OnTap(int x, int y, ControlScreen& screen) {
  const int count = static_cast<int>(rows_.size());
  const ListViewPlace layout = PlaceListView(screen.Place(*this), Report(), count);
  if (Contains(layout.header, x, y)) return;
  const int top = ClampTop(screen.ScrollTop(*this), count, layout.visibleRows);
  if (Contains(layout.scrollBar, x, y)) {
    const int middle = (layout.scrollBar.top + layout.scrollBar.bottom) / 2;
    // A page is one row less than what is visible, so one row stays in sight: 10 visible rows move
    // by 9. It is at least 1, so a tap can still move a very short list.
    const int page = std::max(1, layout.visibleRows - 1);
    screen.SetScrollTop(*this, ClampTop(top + (y < middle ? -page : page), count, layout.visibleRows));
    return;
  }
  const int row = RowAt(layout, top, count, x, y);
  if (row >= 0) {
    // The qualified name is needed: plain TapRow would find the member function, which hides the
    // free one taking the system and the control's id.
    host::ui::TapRow(System(), Id(), row);
    return;
  }
  Click(System(), Id());  // a tap where no row is
}

void ListView::OnKey(const KeyPress& key, ControlScreen& screen) {
  const uint16_t virtualKey = key.key == Key::Return ? platform::kVkReturn
                              : key.key == Key::Up   ? platform::kVkUp
                              : key.key == Key::Down ? platform::kVkDown
                                                     : 0;
  if (virtualKey == 0) return;
  WindowSystem& system = System();
  // The handle is taken before the key is sent, because afterwards this object may be gone and its
  // members must not be read until the system still finds it under that handle.
  const auto handle = Handle();
  PressKey(system, Id(), virtualKey);
  // The dialog may have closed the list on the key.
  if (system.Find(handle) == this) ShowRow(mark_, screen);
}

// Moves the list no further than needed: with 5 visible rows and top 0, row 7 makes the top 3,
// showing 3 to 7. A row above the top becomes the first one shown.
void ListView::ShowRow(int row, ControlScreen& screen) const {
  if (row < 0) return;
  const int count = static_cast<int>(rows_.size());
  const ListViewPlace layout = PlaceListView(screen.Place(*this), Report(), count);
  int top = ClampTop(screen.ScrollTop(*this), count, layout.visibleRows);
  if (row < top) top = row;
  if (row >= top + layout.visibleRows) top = row - layout.visibleRows + 1;
  screen.SetScrollTop(*this, ClampTop(top, count, layout.visibleRows));
}

bool ListView::OnScroll(int rows, ControlScreen& screen) {
  const int count = static_cast<int>(rows_.size());
  const int visible = PlaceListView(screen.Place(*this), Report(), count).visibleRows;
  // Clamping before the step too lets the wheel start from the rows now shown, even if rows were
  // deleted since the position was stored.
  screen.SetScrollTop(*this, ClampTop(ClampTop(screen.ScrollTop(*this), count, visible) + rows, count, visible));
  return true;
}

// Turns a requested action into the gestures a user would make: a key becomes a key press, a row
// becomes a tap at its place. There is no answer for other actions, a missing row or a list too
// small to show one.
std::optional<Gestures> ListView::GesturesFor(const UserAction& action, ControlScreen& screen) {
  if (std::holds_alternative<KeyAction>(action)) return Gestures{KeyPress{std::get<KeyAction>(action).key}};
  const auto* tap = std::get_if<TapRowAction>(&action);
  const int count = static_cast<int>(rows_.size());
  if (!tap || tap->row < 0 || tap->row >= count) return std::nullopt;
  const ListViewPlace layout = PlaceListView(screen.Place(*this), Report(), count);
  if (layout.visibleRows == 0) return std::nullopt;
  // The user scrolls the row into view first.
  int top = ClampTop(screen.ScrollTop(*this), count, layout.visibleRows);
  // A row out of view is brought to the top as far as the end of the list allows: of 20 rows with
  // 5 visible, asking for row 18 gives top 15. A row already in view does not move the list.
  if (tap->row < top || tap->row >= top + layout.visibleRows) top = ClampTop(tap->row, count, layout.visibleRows);
  // The position must be stored before the tap arrives, since OnTap reads it again to work out
  // which row lies under the point.
  screen.SetScrollTop(*this, top);
  return Gestures{TapAt(RowPlace(layout, top, tap->row))};
}

}  // namespace host::ui
