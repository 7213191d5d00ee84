/*
 * Draws a list box and turns taps, keys and the wheel into selections and scrolling. The entries
 * live in the base class; the scroll position lives with the screen, so painting, taps and
 * scrolling each clamp it against the present entry count before use. Paint and OnTap take their
 * rows from the same placement, so a tap finds the entry drawn there. A pick goes out through
 * SelectEntry with the control's id instead of changing the entries here.
 */
#include "host/ui/controls/list_box.h"

#include "base/text.h"
#include "host/ui/controls/list_rows.h"
#include "host/ui/user_input.h"

namespace host::ui {

namespace {

constexpr ItemMessages kListMessages{
    platform::kLbAddString, platform::kLbInsertString, platform::kLbDeleteString, platform::kLbResetContent,
    platform::kLbGetCount,  platform::kLbGetCurSel,    platform::kLbSetCurSel,    platform::kLbGetTextLen,
    platform::kLbGetText,   platform::kLbErr,
};

}  // namespace

ListBox::ListBox(WindowSystem& system) : ItemList(system, u"ListBox", kListMessages) {}

void ListBox::NotifySelectionChange() {
  if ((Style() & platform::kLbsNotify) != 0) NotifyCommand(platform::kLbnSelChange);
}

// ---- On the screen

void ListBox::Paint(Painter& painter, const ControlLook& look) const {
  const platform::Rect& place = look.place;
  painter.Fill(place, palette::kWhite);
  painter.Frame(place, look.focused ? palette::kFocus : palette::kBorder);
  const int count = Items().Count();
  const ListViewPlace rows = PlaceListView(place, false, count);
  const int top = ClampTop(look.scrollTop, count, rows.visibleRows);
  for (int i = 0; i < count; ++i) {
    const platform::Rect row = RowPlace(rows, top, i);
    // The loop starts at entry 0, so entries above the top one come out empty too and are passed
    // over without ending it.
    if (row.bottom == 0) continue;
    const bool selected = i == Items().Selected();
    if (selected) painter.Fill(row, palette::kSelection);
    painter.Text({row.left + 3, row.top, row.right - 2, row.bottom}, Utf16ToUtf8(*Items().At(i)),
                 selected ? palette::kSelectionText : TextColor());
  }
}

void ListBox::OnTap(int x, int y, ControlScreen& screen) {
  const int count = Items().Count();
  const ListViewPlace rows = PlaceListView(screen.Place(*this), false, count);
  const int top = ClampTop(screen.ScrollTop(*this), count, rows.visibleRows);
  const int row = RowAt(rows, top, count, x, y);
  if (row >= 0) SelectEntry(System(), Id(), row);
}

void ListBox::OnKey(const KeyPress& key, ControlScreen& /*screen*/) {
  const int step = key.key == Key::Up ? -1 : key.key == Key::Down ? 1 : 0;
  // At also bounds the step: with the last of 3 entries selected, Down asks for entry 3, finds
  // none and leaves the selection alone.
  if (step != 0 && Items().At(Items().Selected() + step)) SelectEntry(System(), Id(), Items().Selected() + step);
}

bool ListBox::OnScroll(int rows, ControlScreen& screen) {
  const int count = Items().Count();
  const int visible = PlaceListView(screen.Place(*this), false, count).visibleRows;
  // The stored position is clamped before the step as well, so the wheel starts from what is
  // shown. With 10 entries, 4 visible and a stored 20, one row up gives 5; clamping only the sum
  // would stay at 6.
  screen.SetScrollTop(*this, ClampTop(ClampTop(screen.ScrollTop(*this), count, visible) + rows, count, visible));
  return true;
}

}  // namespace host::ui
