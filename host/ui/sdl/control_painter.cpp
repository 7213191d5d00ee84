/*
 * Draws one dialog control at a time through a Painter. PaintControl is the entry: it works out
 * the control's place, finds its class and hands it to the matching paint routine. Texts are
 * converted from UTF-16 to UTF-8 for measuring and drawing. Scroll positions come from the
 * ViewState and are clamped here before use, while selection, check marks and rows are read from
 * the control itself, so nothing is remembered between calls.
 */
#include "host/ui/sdl/control_painter.h"

#include <algorithm>
#include <cstdio>

#include "base/text.h"
#include "host/ui/controls/button.h"
#include "host/ui/controls/combo_box.h"
#include "host/ui/controls/date_picker.h"
#include "host/ui/controls/edit_box.h"
#include "host/ui/controls/list_box.h"
#include "host/ui/controls/list_view.h"
#include "host/ui/controls/static_control.h"
#include "host/ui/sdl/screen_geometry.h"

namespace host::ui::sdl {

namespace {

using platform::Rect;

// A negative amount would grow the rectangle; the edges are not checked for crossing.
Rect Inset(const Rect& r, int by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

Color TextColor(const Window& control) { return control.Enabled() ? palette::kText : palette::kGreyText; }

void PaintFocusFrame(Painter& painter, const Rect& rect) { painter.Frame(rect, palette::kFocus); }

// A field with a drop arrow at its right: combo boxes and date pickers.
void PaintDropField(Painter& painter, const Rect& field, std::string_view text, const Window& control, bool focused) {
  // Ground, frame, arrow and text are painted in that order, since the arrow's face covers part of
  // the ground.
  painter.Fill(field, control.Enabled() ? palette::kWhite : palette::kReadOnly);
  painter.Frame(field, focused ? palette::kFocus : palette::kBorder);
  // The arrow takes 16 pixels or the whole of a narrower field. For a field from 0 to 100 it spans
  // 84 to 99, leaving the right frame line visible, and the text runs from 4 to 82.
  const int arrowWidth = std::min(16, field.right - field.left);
  const Rect arrow{field.right - arrowWidth, field.top + 1, field.right - 1, field.bottom - 1};
  painter.Fill(arrow, palette::kFace);
  painter.VerticalLine(arrow.left, arrow.top, arrow.bottom, palette::kLightBorder);
  painter.Arrow(arrow, false, control.Enabled() ? palette::kText : palette::kGreyText);
  painter.Text({field.left + 4, field.top + 1, arrow.left - 2, field.bottom - 1}, text, TextColor(control));
}

void PaintStatic(Painter& painter, const Rect& place, StaticControl& label) {
  // A label with an image shows only the picture; its text and alignment are ignored.
  if (label.Image()) {
    // The program's picture: a magnifier on a blue ground.
    const int size = std::min(place.right - place.left, place.bottom - place.top);
    // The picture is a square on the shorter side, set at the top left of the place.
    const Rect box{place.left, place.top, place.left + size, place.top + size};
    painter.Fill(box, palette::kTitleBar);
    // For a size of 24 the lens runs from 4 to 16 in both directions.
    const Rect lens{box.left + size / 6, box.top + size / 6, box.left + size * 2 / 3, box.top + size * 2 / 3};
    painter.Disc(lens, palette::kWhite);
    // A smaller disc in the ground's colour turns the white disc into a ring. At size 24 the ring
    // is 2 pixels thick; at small sizes it keeps at least 1.
    painter.Disc(Inset(lens, std::max(1, size / 12)), palette::kTitleBar);
    // The handle is a run of 3 by 3 squares, each one pixel further down and right. At size 24
    // there are six, from 14 to 22, so it ends inside the box.
    for (int i = 0; i < size / 4; ++i)
      painter.Fill({lens.right - 2 + i, lens.bottom - 2 + i, lens.right + 1 + i, lens.bottom + 1 + i}, palette::kWhite);
    return;
  }
  // The low two style bits are compared as one value; whatever is neither centre nor right is
  // drawn left-aligned.
  const uint32_t alignBits = label.Style() & 0x3;
  const Align align = alignBits == platform::kSsCenter ? Align::Center
                      : alignBits == platform::kSsRight ? Align::Right
                                                        : Align::Left;
  const auto lines = WrapText(painter.Fonts(), Utf16ToUtf8(label.Text()), place.right - place.left, FontStyle::Normal);
  const int lineHeight = painter.Fonts().LineHeight(FontStyle::Normal);
  int y = place.top;
  for (const auto& line : lines) {
    painter.Text({place.left, y, place.right, y + lineHeight}, line, TextColor(label), FontStyle::Normal, align);
    y += lineHeight;
  }
}

void PaintCheckBox(Painter& painter, const Rect& place, Button& box, bool focused) {
  const int size = 13;
  // Centres the square vertically: in a place 21 high it starts 4 below the top.
  const int top = place.top + (place.bottom - place.top - size) / 2;
  const Rect square{place.left, top, place.left + size, top + size};
  painter.Fill(square, box.Enabled() ? palette::kWhite : palette::kReadOnly);
  painter.Frame(square, box.Enabled() ? palette::kBorder : palette::kLightBorder);
  if (box.Checked()) painter.CheckMark(Inset(square, 1), box.Enabled() ? palette::kText : palette::kGreyText);
  const Rect label{square.right + 4, place.top, place.right, place.bottom};
  painter.Text(label, Utf16ToUtf8(box.Text()), TextColor(box));
  if (focused) {
    // The focus frame hugs the label, not the whole control. With the label at 17 and a text 40
    // wide it runs from 15 to 59, unless the control's right edge comes first.
    const int width = painter.Fonts().Width(Utf16ToUtf8(box.Text()), FontStyle::Normal);
    PaintFocusFrame(painter, {label.left - 2, place.top, std::min(place.right, label.left + width + 2), place.bottom});
  }
}

void PaintButton(Painter& painter, const Rect& place, Button& button, bool focused) {
  painter.Fill(place, palette::kFace);
  // The button type is a value within the masked bits, not a flag, so it is compared whole.
  const bool isDefault = (button.Style() & platform::kBsTypeMask) == platform::kBsDefPushButton;
  painter.Frame(place, isDefault || focused ? palette::kText : palette::kBorder);
  // Drawn one pixel further in, so the dark outer frame stays visible around it.
  if (focused) PaintFocusFrame(painter, Inset(place, 1));
  painter.Text(Inset(place, 2), Utf16ToUtf8(button.Text()), TextColor(button), FontStyle::Normal, Align::Center);
}

void PaintEdit(Painter& painter, const Rect& place, EditBox& edit, const ViewState& view, bool focused) {
  // Only an enabled, writable box gets the white ground and, further down, a caret.
  const bool plain = edit.Enabled() && !edit.ReadOnly();
  painter.Fill(place, plain ? palette::kWhite : palette::kReadOnly);
  painter.Frame(place, focused ? palette::kFocus : palette::kBorder);
  const Rect inner{place.left + 3, place.top + 1, place.right - 3, place.bottom - 1};
  // Lasts until the function returns, so scrolled text and the caret stay off the frame, which is
  // already painted.
  const Painter::ClipScope clip(painter, inner);
  const auto& fonts = painter.Fonts();
  const std::u16string& text = edit.Text();
  const Color color = edit.Enabled() ? palette::kText : palette::kGreyText;
  if (edit.MultiLine()) {
    const auto lines = WrapText(fonts, Utf16ToUtf8(text), inner.right - inner.left, FontStyle::Normal);
    const int lineHeight = fonts.LineHeight(FontStyle::Normal);
    // For a multi-line box the view's list top counts wrapped lines. It is held between 0 and the
    // last line; with no lines it becomes 0 and the loop does not run.
    const int first = std::clamp(view.ListTop(edit.Handle()), 0, std::max(0, static_cast<int>(lines.size()) - 1));
    int y = inner.top + 1;
    // Stops at the first line that starts below the box; a line only partly inside is still drawn
    // and cut by the clip.
    for (std::size_t i = static_cast<std::size_t>(first); i < lines.size() && y < inner.bottom; ++i) {
      painter.TextAt(inner.left, y, inner, lines[i], color);
      y += lineHeight;
    }
    return;
  }
  // Both ends are held to the text's length, so a selection reaching past the text is measured
  // only up to its end.
  const std::size_t start = std::min(edit.SelectionStart(), text.size());
  const std::size_t end = std::min(edit.SelectionEnd(), text.size());
  // Without focus the text shows from its beginning; with focus it slides so that the selection's
  // end, where the caret stands, is in view.
  const int shift = focused ? EditShift(fonts, text, end, inner.right - inner.left) : 0;
  // Screen position of a UTF-16 offset: the width of the text before it, moved by the same shift
  // the text is drawn with.
  auto xOf = [&](std::size_t units) {
    return inner.left - shift + fonts.Width(Utf16ToUtf8(std::u16string_view(text).substr(0, units)), FontStyle::Normal);
  };
  if (focused && start != end) {
    painter.Fill({xOf(start), inner.top + 1, xOf(end), inner.bottom - 1}, palette::kSelection);
  }
  painter.Text(inner, Utf16ToUtf8(text), color, FontStyle::Normal, Align::Left, shift);
  if (focused && start != end) {
    // The selected part again, in the selection's colour.
    const Painter::ClipScope selected(painter, {xOf(start), inner.top, xOf(end), inner.bottom});
    // The whole text is drawn under a narrower clip, not just the selected substring, so its
    // letters land exactly on those of the first pass.
    painter.Text(inner, Utf16ToUtf8(text), palette::kSelectionText, FontStyle::Normal, Align::Left, shift);
  }
  // A read-only box still shows its selection but no caret.
  if (focused && plain) painter.VerticalLine(xOf(end), inner.top + 2, inner.bottom - 2, palette::kText);
}

void PaintListBox(Painter& painter, const Rect& place, ListBox& list, const ViewState& view, bool focused) {
  painter.Fill(place, palette::kWhite);
  painter.Frame(place, focused ? palette::kFocus : palette::kBorder);
  const ListViewPlace rows = PlaceListView(place, false, list.Items().Count());
  // The stored top may be out of date when entries have gone, so it is clamped to the present
  // count first.
  const int top = ClampTop(view.ListTop(list.Handle()), list.Items().Count(), rows.visibleRows);
  for (int i = 0; i < list.Items().Count(); ++i) {
    const Rect row = RowPlace(rows, top, i);
    // A bottom of 0 marks a row that is not shown. The loop starts at entry 0, so rows scrolled
    // off above come first and must be skipped, not end the loop.
    if (row.bottom == 0) continue;
    const bool selected = i == list.Items().Selected();
    if (selected) painter.Fill(row, palette::kSelection);
    painter.Text({row.left + 3, row.top, row.right - 2, row.bottom}, Utf16ToUtf8(*list.Items().At(i)),
                 selected ? palette::kSelectionText : TextColor(list));
  }
}

// The columns' left edges and widths across `width`: a column without a
// width shares what the others leave.
std::vector<std::pair<int, int>> ColumnSpans(const std::vector<ListView::Column>& columns, int left, int width) {
  // Each pair is a left edge and a width, in column order. Columns of 100, 0 and 0 across 300 give
  // the two open ones 100 each, at left + 100 and left + 200.
  std::vector<std::pair<int, int>> spans;
  // One span over the full width stands in for missing columns, since PaintRows reads spans[0]
  // without checking.
  if (columns.empty()) {
    spans.emplace_back(left, width);
    return spans;
  }
  int fixed = 0;
  int open = 0;
  for (const auto& column : columns) {
    if (column.width > 0) fixed += column.width;
    else ++open;
  }
  // An open column gets at least 20 pixels even when the fixed ones use up the width, so the spans
  // may run past the right edge. The test on open also avoids dividing by zero.
  const int share = open > 0 ? std::max(20, (width - fixed) / open) : 0;
  int x = left;
  for (const auto& column : columns) {
    const int w = column.width > 0 ? column.width : share;
    spans.emplace_back(x, w);
    x += w;
  }
  return spans;
}

void PaintRows(Painter& painter, const ListViewPlace& layout, ListView& list, int top,
               const std::vector<std::pair<int, int>>& spans, bool fullRow, bool focused, bool report) {
  const Painter::ClipScope clip(painter, layout.rows);
  const int rowCount = static_cast<int>(list.Rows().size());
  for (int i = top; i < rowCount; ++i) {
    const Rect row = RowPlace(layout, top, i);
    // Rows start at top here, so the first one without a place means the rest lie below the view.
    if (row.bottom == 0) break;
    const auto& data = list.Rows()[static_cast<std::size_t>(i)];
    const bool selected = (data.state & platform::kLvisSelected) != 0;
    // A report shows a cell for each column, and at least one; the other list types show only a
    // row's first text.
    const std::size_t cells = report ? std::max<std::size_t>(list.Columns().size(), 1) : 1;
    if (selected) {
      // Without full-row selection the highlight ends with the first column, and inSelection below
      // picks the text colour by the same rule.
      const int right = fullRow ? row.right : std::min(row.right, spans[0].first + spans[0].second);
      painter.Fill({row.left, row.top, right, row.bottom}, palette::kSelection);
    }
    for (std::size_t c = 0; c < cells && c < spans.size(); ++c) {
      const auto [x, w] = spans[c];
      // A row may hold fewer texts than there are columns; the remaining cells are drawn empty.
      const std::string text = c < data.texts.size() ? Utf16ToUtf8(data.texts[c]) : std::string();
      const bool inSelection = selected && (fullRow || c == 0);
      painter.Text({x + 3, row.top, std::min(x + w, row.right) - 2, row.bottom}, text,
                   inSelection ? palette::kSelectionText : TextColor(list));
    }
    // The marked row is separate from the selected ones, so it can be framed without being
    // highlighted.
    if (focused && i == list.Mark()) painter.Frame(row, palette::kFocus);
  }
}

void PaintScrollBar(Painter& painter, const ListViewPlace& layout, int top, int rowCount) {
  // The thumb's minimum of 8 can exceed a very short bar; the clip keeps it inside.
  const Painter::ClipScope bar(painter, layout.scrollBar);
  painter.Fill(layout.scrollBar, palette::kFace);
  const int height = layout.scrollBar.bottom - layout.scrollBar.top;
  // The thumb's share of the bar is the visible share of the rows: 10 of 40 rows on a bar 200 high
  // gives 50.
  const int thumbHeight = std::max(8, height * layout.visibleRows / std::max(rowCount, 1));
  const int range = std::max(1, rowCount - layout.visibleRows);
  // Maps the top row onto the free space. In that example the range is 30, so top 15 puts the
  // thumb 75 down and top 30 puts it 150 down, its end touching the bar's end.
  const int thumbTop = layout.scrollBar.top + (height - thumbHeight) * top / range;
  painter.Fill({layout.scrollBar.left + 1, thumbTop, layout.scrollBar.right - 1, thumbTop + thumbHeight},
               palette::kBorder);
}

void PaintListView(Painter& painter, const Rect& place, ListView& list, const ViewState& view, bool focused) {
  painter.Fill(place, palette::kWhite);
  painter.Frame(place, focused ? palette::kFocus : palette::kBorder);
  const bool report = (list.Style() & platform::kLvsTypeMask) == platform::kLvsReport;
  const int rowCount = static_cast<int>(list.Rows().size());
  const ListViewPlace layout = PlaceListView(place, report, rowCount);
  // Other list types pass no columns, which yields the single full-width span.
  const auto spans = ColumnSpans(report ? list.Columns() : std::vector<ListView::Column>{}, layout.rows.left,
                                 layout.rows.right - layout.rows.left);
  if (report) {
    painter.Fill(layout.header, palette::kHeader);
    painter.HorizontalLine(layout.header.left, layout.header.right, layout.header.bottom - 1, palette::kLightBorder);
    for (std::size_t c = 0; c < list.Columns().size(); ++c) {
      // The spans match the columns one to one here, because the loop does not run for an empty
      // column list.
      const auto [x, w] = spans[c];
      const Rect cell{x + 3, layout.header.top, std::min(x + w, layout.header.right) - 2, layout.header.bottom};
      painter.Text(cell, Utf16ToUtf8(list.Columns()[c].text), TextColor(list), FontStyle::Bold);
      painter.VerticalLine(x + w - 1, layout.header.top + 2, layout.header.bottom - 2, palette::kLightBorder);
    }
  }
  // The extended style is not part of Style(), so it is asked for by message.
  const bool fullRow =
      (static_cast<uint32_t>(list.HandleMessage(platform::kLvmGetExtendedStyle, 0, 0)) & platform::kLvsExFullRowSelect) != 0;
  // The rows and the scroll bar share this clamped top, so the thumb agrees with what is shown.
  const int top = ClampTop(view.ListTop(list.Handle()), rowCount, layout.visibleRows);
  PaintRows(painter, layout, list, top, spans, fullRow, focused, report);
  // An empty scroll bar rectangle means the list has no bar.
  if (layout.scrollBar.right > layout.scrollBar.left) PaintScrollBar(painter, layout, top, rowCount);
}

}  // namespace

std::string DateText(int year, int month, int day) {
  char text[32];
  // Month first, and only the year is padded: 2024, 3, 5 gives 3/5/2024, and year 800 is written
  // 0800.
  std::snprintf(text, sizeof text, "%d/%d/%04d", month, day, year);
  return text;
}

int EditShift(const FontSet& fonts, std::u16string_view text, std::size_t caret, int innerWidth) {
  const int caretX = fonts.Width(Utf16ToUtf8(text.substr(0, std::min(caret, text.size()))), FontStyle::Normal);
  // How far the text moves left to keep the caret 2 pixels inside the right edge. With an inner
  // width of 100, a caret at 120 gives 22 and lands at 98; a caret at 50 gives 0.
  return std::max(0, caretX - (innerWidth - 2));
}

void PaintControl(Painter& painter, const Dialog& dialog, Window& control, const ViewState& view, bool focused) {
  // Hidden controls and those with an empty place draw nothing, and neither does a control of a
  // class not tested for below.
  if (!control.Visible()) return;
  const Rect place = ControlPlace(dialog, control);
  if (place.right <= place.left || place.bottom <= place.top) return;
  if (auto* label = dynamic_cast<StaticControl*>(&control)) {
    PaintStatic(painter, place, *label);
  } else if (auto* button = dynamic_cast<Button*>(&control)) {
    if (button->IsCheckBox()) PaintCheckBox(painter, place, *button, focused);
    else PaintButton(painter, place, *button, focused);
  } else if (auto* edit = dynamic_cast<EditBox*>(&control)) {
    PaintEdit(painter, place, *edit, view, focused);
  } else if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
    // With no entry chosen there may be no item, and the field is then drawn empty.
    const auto* item = combo->Items().At(combo->Items().Selected());
    PaintDropField(painter, FieldPlace(dialog, place), item ? Utf16ToUtf8(*item) : std::string(), control, focused);
  } else if (auto* list = dynamic_cast<ListBox*>(&control)) {
    PaintListBox(painter, place, *list, view, focused);
  } else if (auto* listView = dynamic_cast<ListView*>(&control)) {
    PaintListView(painter, place, *listView, view, focused);
  } else if (auto* picker = dynamic_cast<DatePicker*>(&control)) {
    const auto& time = picker->Time();
    PaintDropField(painter, FieldPlace(dialog, place), DateText(time.year, time.month, time.day), control, focused);
  }
}

}  // namespace host::ui::sdl
