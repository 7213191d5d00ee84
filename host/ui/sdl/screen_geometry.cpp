#include "host/ui/sdl/screen_geometry.h"

#include <algorithm>

#include "base/text.h"

namespace host::ui::sdl {

namespace {

constexpr int kTextPadding = 10;  // left and right of a popup entry's text

ListPlace StackEntries(int left, int top, int width, const std::vector<int>& heights) {
  ListPlace place;
  int y = top + 1;
  for (const int height : heights) {
    place.entries.push_back({left + 1, y, left + width - 1, y + height});
    y += height;
  }
  place.frame = {left, top, left + width, y + 1};
  return place;
}

int StackHeight(const std::vector<int>& heights) {
  int total = 2;
  for (const int height : heights) total += height;
  return total;
}

}  // namespace

platform::Rect TitleBarPlace(ScreenSize screen) { return {0, 0, screen.width, WindowSystem::kTitleBarHeight}; }

platform::Rect DoneButtonPlace(ScreenSize screen) {
  return {screen.width - 34, 3, screen.width - 4, WindowSystem::kTitleBarHeight - 3};
}

platform::Rect MenuBarPlace(ScreenSize screen) {
  return {0, screen.height - WindowSystem::kMenuBarHeight, screen.width, screen.height};
}

platform::Rect SoftKeyPlace(ScreenSize screen, std::size_t index, std::size_t count) {
  const platform::Rect bar = MenuBarPlace(screen);
  const int half = screen.width / 2;
  (void)count;
  return index == 0 ? platform::Rect{bar.left, bar.top, half, bar.bottom}
                    : platform::Rect{half, bar.top, bar.right, bar.bottom};
}

platform::Rect ControlPlace(const Dialog& dialog, const Window& control) {
  const auto& origin = dialog.Bounds();
  const auto& r = control.Bounds();
  return {origin.left + r.left, origin.top + r.top, origin.left + r.right, origin.top + r.bottom};
}

platform::Rect FieldPlace(const Dialog& dialog, const platform::Rect& control) {
  const int fieldHeight = dialog.MapDialogUnits({0, 0, 0, 12}).bottom;
  return {control.left, control.top, control.right, control.top + std::min(control.bottom - control.top, fieldHeight)};
}

ListPlace MenuPopupPlace(const FontSet& fonts, ScreenSize screen, const std::vector<MenuEntry>& entries,
                         std::size_t key, std::size_t count) {
  int width = 80;
  std::vector<int> heights;
  for (const auto& entry : entries) {
    heights.push_back(entry.Separator() ? kSeparatorHeight : kPopupEntryHeight);
    if (!entry.Separator()) width = std::max(width, fonts.Width(Utf16ToUtf8(entry.text), FontStyle::Normal) + 2 * kTextPadding);
  }
  width = std::min(width, screen.width);
  const platform::Rect keyPlace = SoftKeyPlace(screen, key, count);
  const int left = key == 0 ? keyPlace.left : keyPlace.right - width;
  const int top = std::max(0, MenuBarPlace(screen).top - StackHeight(heights));
  return StackEntries(left, top, width, heights);
}

ListPlace ComboListPlace(ScreenSize screen, const platform::Rect& field, int count) {
  const std::vector<int> heights(static_cast<std::size_t>(std::max(count, 0)), kPopupEntryHeight);
  const int height = StackHeight(heights);
  int top = field.bottom;
  if (top + height > screen.height && field.top - height >= 0) top = field.top - height;
  return StackEntries(field.left, top, field.right - field.left, heights);
}

ListPlace WindowMenuPlace(const FontSet& fonts, ScreenSize screen, int x, int y,
                          const std::vector<std::string>& entries) {
  int width = 60;
  std::vector<int> heights;
  for (const auto& entry : entries) {
    heights.push_back(entry.empty() ? kSeparatorHeight : kPopupEntryHeight);
    width = std::max(width, fonts.Width(entry, FontStyle::Normal) + 2 * kTextPadding);
  }
  width = std::min(width, screen.width);
  const int height = StackHeight(heights);
  const int left = std::clamp(x, 0, std::max(0, screen.width - width));
  const int top = std::clamp(y, 0, std::max(0, screen.height - height));
  return StackEntries(left, top, width, heights);
}

ListViewPlace PlaceListView(const platform::Rect& control, bool report, int rowCount) {
  ListViewPlace place;
  const platform::Rect inner{control.left + 1, control.top + 1, control.right - 1, control.bottom - 1};
  int top = inner.top;
  if (report) {
    place.header = {inner.left, inner.top, inner.right, std::min(inner.bottom, inner.top + kHeaderHeight)};
    top = place.header.bottom;
  }
  place.rows = {inner.left, top, inner.right, inner.bottom};
  place.visibleRows = std::max(0, (place.rows.bottom - place.rows.top) / kRowHeight);
  if (rowCount > place.visibleRows) {
    place.rows.right = std::max(place.rows.left, inner.right - kScrollBarWidth);
    place.scrollBar = {place.rows.right, place.rows.top, inner.right, place.rows.bottom};
  }
  return place;
}

int ClampTop(int wanted, int rowCount, int visibleRows) {
  return std::clamp(wanted, 0, std::max(0, rowCount - std::max(visibleRows, 1)));
}

platform::Rect RowPlace(const ListViewPlace& place, int top, int row) {
  const int shown = row - top;
  if (shown < 0 || shown >= place.visibleRows) return {};
  const int y = place.rows.top + shown * kRowHeight;
  return {place.rows.left, y, place.rows.right, y + kRowHeight};
}

MonthViewPlace PlaceMonthView(ScreenSize screen, const platform::Rect& field) {
  constexpr int kCellWidth = 24;
  constexpr int kCellHeight = 16;
  constexpr int kTitleHeight = 20;
  constexpr int kWeekdayHeight = 15;
  const int width = 7 * kCellWidth + 2;
  const int height = kTitleHeight + kWeekdayHeight + 6 * kCellHeight + 4;
  int top = field.bottom;
  if (top + height > screen.height && field.top - height >= 0) top = field.top - height;
  const int left = std::clamp(field.left, 0, std::max(0, screen.width - width));
  MonthViewPlace place;
  place.frame = {left, top, left + width, top + height};
  place.previous = {left + 1, top + 1, left + 1 + kCellWidth, top + kTitleHeight};
  place.next = {left + width - 1 - kCellWidth, top + 1, left + width - 1, top + kTitleHeight};
  place.title = {place.previous.right, top + 1, place.next.left, top + kTitleHeight};
  place.weekdays = {left + 1, top + kTitleHeight, left + width - 1, top + kTitleHeight + kWeekdayHeight};
  place.days = {left + 1, place.weekdays.bottom + 1, left + 1 + 7 * kCellWidth,
                place.weekdays.bottom + 1 + 6 * kCellHeight};
  return place;
}

platform::Rect DayCellPlace(const MonthViewPlace& place, int index) {
  const int width = (place.days.right - place.days.left) / 7;
  const int height = (place.days.bottom - place.days.top) / 6;
  const int x = place.days.left + (index % 7) * width;
  const int y = place.days.top + (index / 7) * height;
  return {x, y, x + width, y + height};
}

MessageBoxPlace PlaceMessageBox(const FontSet& fonts, ScreenSize screen, std::string_view text) {
  MessageBoxPlace place;
  const int width = std::max(120, screen.width - 24);
  const int left = (screen.width - width) / 2;
  constexpr int kCaptionHeight = 20;
  constexpr int kIconSize = 24;
  constexpr int kButtonHeight = 20;
  const int textLeft = left + 10 + kIconSize + 8;
  const int textWidth = left + width - 10 - textLeft;
  place.lines = WrapText(fonts, text, textWidth, FontStyle::Normal);
  const int lineHeight = fonts.LineHeight(FontStyle::Normal);
  const int textHeight = std::max(kIconSize, static_cast<int>(place.lines.size()) * lineHeight);
  const int height = kCaptionHeight + 10 + textHeight + 10 + kButtonHeight + 8;
  const int top = std::max(0, (screen.height - height) / 2);
  place.frame = {left, top, left + width, top + height};
  place.caption = {left + 1, top + 1, left + width - 1, top + kCaptionHeight};
  place.icon = {left + 10, place.caption.bottom + 10, left + 10 + kIconSize, place.caption.bottom + 10 + kIconSize};
  place.text = {textLeft, place.caption.bottom + 10, textLeft + textWidth, place.caption.bottom + 10 + textHeight};
  const int buttonWidth = 56;
  place.okButton = {left + (width - buttonWidth) / 2, place.text.bottom + 10, left + (width + buttonWidth) / 2,
                    place.text.bottom + 10 + kButtonHeight};
  return place;
}

namespace {

// Line ends of every kind become '\n' and tabs blanks: the font has no picture for either.
std::string PlainLines(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      plain.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      plain.push_back(text[i] == '\t' ? ' ' : text[i]);
    }
  }
  return plain;
}

}  // namespace

std::vector<std::string> WrapText(const FontSet& fonts, std::string_view original, int width, FontStyle style) {
  const std::string plain = PlainLines(original);
  const std::string_view text = plain;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view paragraph = text.substr(start, end - start);
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
      const std::size_t blank = std::min(paragraph.find(' ', at), paragraph.size());
      const std::string word(paragraph.substr(at, blank - at));
      const std::string candidate = line.empty() ? word : line + " " + word;
      if (line.empty() || fonts.Width(candidate, style) <= width) {
        line = candidate;
      } else {
        lines.push_back(line);
        line = word;
      }
      at = blank + 1;
    }
    lines.push_back(line);
    if (end >= text.size()) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace host::ui::sdl

namespace host::ui::sdl {

const std::vector<std::string>& WindowMenuEntries() {
  static const std::vector<std::string> entries{"Portrait", "Landscape", "Square", "", "Rotate (F9)"};
  return entries;
}

}  // namespace host::ui::sdl
