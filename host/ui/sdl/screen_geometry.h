#pragma once
// Where each part of the device screen is, in device pixels of the screen:
// the title bar and its button, the soft keys, the controls of the active
// dialog, and the popups. Drawing and the hit tests of taps use the same
// places, so what the user sees is what a tap reaches.

#include <string>
#include <string_view>
#include <vector>

#include "host/ui/dialog.h"
#include "host/ui/menu.h"
#include "host/ui/menu_bar.h"
#include "host/ui/sdl/fonts.h"
#include "host/ui/window_system.h"

namespace host::ui::sdl {

inline bool Contains(const platform::Rect& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

platform::Rect TitleBarPlace(ScreenSize screen);
// The Done/OK button at the right of the title bar.
platform::Rect DoneButtonPlace(ScreenSize screen);
platform::Rect MenuBarPlace(ScreenSize screen);
// Soft key `index` of `count`: one key takes the left half, two share the bar.
platform::Rect SoftKeyPlace(ScreenSize screen, std::size_t index, std::size_t count);

// A control of `dialog` on the screen.
platform::Rect ControlPlace(const Dialog& dialog, const Window& control);
// The always-visible field of a drop-down combo box or date picker (the
// template's height of a combo box counts its list too).
platform::Rect FieldPlace(const Dialog& dialog, const platform::Rect& control);

// A popup list: its frame and one place per entry.
struct ListPlace {
  platform::Rect frame;
  std::vector<platform::Rect> entries;
};

inline constexpr int kPopupEntryHeight = 18;
inline constexpr int kSeparatorHeight = 7;

// The "Menu" popup of the soft key `key` (of `count`), opening upwards from
// the bar, on the key's side.
ListPlace MenuPopupPlace(const FontSet& fonts, ScreenSize screen, const std::vector<MenuEntry>& entries,
                         std::size_t key, std::size_t count);
// The drop-down list of a combo box under its field (above when there is no room).
ListPlace ComboListPlace(ScreenSize screen, const platform::Rect& field, int count);
// The window's own menu at (x, y), kept on the screen.
ListPlace WindowMenuPlace(const FontSet& fonts, ScreenSize screen, int x, int y,
                          const std::vector<std::string>& entries);

// A list view: column headers in report mode, then rows of kRowHeight.
inline constexpr int kRowHeight = 16;
inline constexpr int kHeaderHeight = 17;
inline constexpr int kScrollBarWidth = 8;
struct ListViewPlace {
  platform::Rect header;  // empty in list mode
  platform::Rect rows;    // the rows area (without the scroll bar)
  platform::Rect scrollBar;  // empty when every row fits
  int visibleRows = 0;
};
ListViewPlace PlaceListView(const platform::Rect& control, bool report, int rowCount);
// The first row shown when `wanted` is asked for: every row shown is a row.
int ClampTop(int wanted, int rowCount, int visibleRows);
// Row `row` with `top` first; empty when it is not shown.
platform::Rect RowPlace(const ListViewPlace& place, int top, int row);

// A date picker's month view: a title line with the month and arrows to the
// months before and after, the names of the days, and six weeks of days.
struct MonthViewPlace {
  platform::Rect frame;
  platform::Rect previous;
  platform::Rect title;
  platform::Rect next;
  platform::Rect weekdays;
  platform::Rect days;  // 7 × 6 cells
};
MonthViewPlace PlaceMonthView(ScreenSize screen, const platform::Rect& field);
// Cell `index` (0..41) of the days area.
platform::Rect DayCellPlace(const MonthViewPlace& place, int index);

// A message box: caption, icon, wrapped text, and its OK button.
struct MessageBoxPlace {
  platform::Rect frame;
  platform::Rect caption;
  platform::Rect icon;
  platform::Rect text;
  std::vector<std::string> lines;
  platform::Rect okButton;
};
MessageBoxPlace PlaceMessageBox(const FontSet& fonts, ScreenSize screen, std::string_view text);

// Breaks UTF-8 `text` into lines no wider than `width` device pixels at
// blanks (and at line breaks: CR LF, CR or LF); a word wider than a line stays whole and is
// cut where it is drawn.
std::vector<std::string> WrapText(const FontSet& fonts, std::string_view text, int width, FontStyle style);

}  // namespace host::ui::sdl

namespace host::ui::sdl {

// The entries of the window's own menu ("" is a separator).
const std::vector<std::string>& WindowMenuEntries();
inline constexpr int kWindowMenuPortrait = 0;
inline constexpr int kWindowMenuLandscape = 1;
inline constexpr int kWindowMenuSquare = 2;
inline constexpr int kWindowMenuRotate = 4;

}  // namespace host::ui::sdl
