/*
 * Computes rectangles on the device screen from the screen's size, the dialog's bounds and the
 * font metrics. The functions keep no state and build on one another: soft keys are halves of the
 * menu bar's rectangle, and the "Menu" popup hangs on its soft key. Since painting and tapping
 * both call them, a number changed here moves the picture and the tap target together.
 */
#include "host/ui/sdl/screen_geometry.h"

#include <algorithm>

#include "base/text.h"

namespace host::ui::sdl {

namespace {

constexpr int kTextPadding = 10;  // left and right of a popup entry's text

}  // namespace

platform::Rect TitleBarPlace(ScreenSize screen) { return {0, 0, screen.width, WindowSystem::kTitleBarHeight}; }

platform::Rect DoneButtonPlace(ScreenSize screen) {
  return {screen.width - 34, 3, screen.width - 4, WindowSystem::kTitleBarHeight - 3};
}

platform::Rect MenuBarPlace(ScreenSize screen) {
  return {0, screen.height - WindowSystem::kMenuBarHeight, screen.width, screen.height};
}

// Index 0 gets the left half and any other index the right one. On a 240 wide screen the halves
// meet at x = 120, and with an odd width the right half is one pixel wider.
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
  // The height is given as 12 dialog units because it scales with the dialog; only the bottom of
  // the mapped rectangle is used. A control shorter than that keeps its own height.
  const int fieldHeight = dialog.MapDialogUnits({0, 0, 0, 12}).bottom;
  return {control.left, control.top, control.right, control.top + std::min(control.bottom - control.top, fieldHeight)};
}

ListPlace MenuPopupPlace(const TextMetrics& fonts, ScreenSize screen, const std::vector<MenuEntry>& entries,
                         std::size_t key, std::size_t count) {
  int width = 80;
  std::vector<int> heights;
  for (const auto& entry : entries) {
    // Separators get a height too, so that a place's index stays the entry's index; callers pick
    // the tapped entry by it.
    heights.push_back(entry.Separator() ? kSeparatorHeight : kPopupEntryHeight);
    if (!entry.Separator())
      width = std::max(width, fonts.Width(Utf16ToUtf8(entry.text), FontStyle::Normal) + 2 * kTextPadding);
  }
  width = std::min(width, screen.width);
  const platform::Rect keyPlace = SoftKeyPlace(screen, key, count);
  // The first key's popup is flush with the left edge, the other's with the right: 80 wide on a
  // 240 wide screen, it starts at 0 or at 160.
  const int left = key == 0 ? keyPlace.left : keyPlace.right - width;
  const int top = std::max(0, MenuBarPlace(screen).top - StackHeight(heights));
  return StackEntries(left, top, width, heights);
}

ListPlace WindowMenuPlace(const TextMetrics& fonts, ScreenSize screen, int x, int y,
                          const std::vector<std::string>& entries) {
  int width = 60;
  std::vector<int> heights;
  for (const auto& entry : entries) {
    heights.push_back(entry.empty() ? kSeparatorHeight : kPopupEntryHeight);
    width = std::max(width, fonts.Width(entry, FontStyle::Normal) + 2 * kTextPadding);
  }
  width = std::min(width, screen.width);
  const int height = StackHeight(heights);
  // The inner max keeps the upper bound from falling below 0, since std::clamp needs ordered
  // bounds. With a 100 wide menu on a 240 wide screen, x = 200 becomes 140.
  const int left = std::clamp(x, 0, std::max(0, screen.width - width));
  const int top = std::clamp(y, 0, std::max(0, screen.height - height));
  return StackEntries(left, top, width, heights);
}

MessageBoxPlace PlaceMessageBox(const TextMetrics& fonts, ScreenSize screen, std::string_view text) {
  MessageBoxPlace place;
  const int width = std::max(120, screen.width - 24);
  const int left = (screen.width - width) / 2;
  constexpr int kCaptionHeight = 20;
  constexpr int kIconSize = 24;
  constexpr int kButtonHeight = 20;
  // On a 240 wide screen the box is 216 wide from x = 12, so the text starts at 54 and wraps at
  // 164.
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

}  // namespace host::ui::sdl

namespace host::ui::sdl {

const std::vector<std::string>& WindowMenuEntries() {
  static const std::vector<std::string> entries{"Portrait", "Landscape", "Square", "", "Rotate (F9)"};
  return entries;
}

}  // namespace host::ui::sdl
