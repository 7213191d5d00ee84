/*
 * Places, hit-tests, paints and handles the keys of a popup list. StackEntries turns entry heights
 * into rectangles, and the ListPlace it returns is what EntryAt searches and PaintEntries draws,
 * so an index means the same entry in each. Nothing is stored here: the caller owns the selection
 * and the highlight, which ListPopupKey changes through its reference.
 */
#include "host/ui/controls/popup_list.h"

#include <algorithm>

#include "host/ui/controls/list_rows.h"

namespace host::ui {

ListPlace StackEntries(int left, int top, int width, const std::vector<int>& heights) {
  ListPlace place;
  // One pixel is kept free on each side for the frame line. Heights 18 and 7 from top 100 give
  // entries 101 to 119 and 119 to 126 in a frame 100 to 127, the 27 that StackHeight returns.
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

int EntryAt(const ListPlace& place, int x, int y) {
  for (std::size_t i = 0; i < place.entries.size(); ++i) {
    if (Contains(place.entries[i], x, y)) return static_cast<int>(i);
  }
  return -1;
}

ListPlace ComboListPlace(ScreenSize screen, const platform::Rect& field, int count) {
  const std::vector<int> heights(static_cast<std::size_t>(std::max(count, 0)), kPopupEntryHeight);
  const int height = StackHeight(heights);
  int top = field.bottom;
  // The list flips above only if it overflows below and fits above. With three entries (height
  // 56), a screen of 320 and a field from 290 to 310, 366 is too far down, so top becomes 234.
  if (top + height > screen.height && field.top - height >= 0) top = field.top - height;
  return StackEntries(field.left, top, field.right - field.left, heights);
}

void PaintPopupFrame(Painter& painter, const platform::Rect& frame) {
  painter.Fill({frame.left + 2, frame.top + 2, frame.right + 2, frame.bottom + 2}, palette::kBorder);  // shadow
  painter.Fill(frame, palette::kWhite);
  painter.Frame(frame, palette::kText);
}

void PaintEntries(Painter& painter, const ListPlace& place, const std::vector<std::string>& texts,
                  const std::vector<bool>& grayed, int highlighted, int selected) {
  PaintPopupFrame(painter, place.frame);
  for (std::size_t i = 0; i < place.entries.size() && i < texts.size(); ++i) {
    const platform::Rect& entry = place.entries[i];
    if (texts[i].empty()) {
      const int y = (entry.top + entry.bottom) / 2;
      painter.HorizontalLine(entry.left + 4, entry.right - 4, y, palette::kLightBorder);
      continue;
    }
    const bool marked = static_cast<int>(i) == highlighted || (highlighted < 0 && static_cast<int>(i) == selected);
    if (marked) painter.Fill(entry, palette::kSelection);
    const Color color = grayed[i] ? palette::kGreyText : marked ? palette::kSelectionText : palette::kText;
    painter.Text({entry.left + 8, entry.top, entry.right - 4, entry.bottom}, texts[i], color);
  }
}

ListKeyOutcome ListPopupKey(Key key, const std::vector<bool>& choosable, int& highlighted, int selected) {
  const int count = static_cast<int>(choosable.size());
  if (key == Key::Up || key == Key::Down) {
    const int step = key == Key::Up ? -1 : 1;
    int at = highlighted >= 0 ? highlighted : selected;
    for (int tries = 0; tries < count; ++tries) {
      // With no start entry the first try is the end entry itself; otherwise the step wraps, so of
      // 3 entries Down from 2 gives 0 and Up from 0 gives 2. If no entry can be chosen, the loop
      // ends after `count` tries and the highlight stays as it was.
      at = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
      if (choosable[static_cast<std::size_t>(at)]) {
        highlighted = at;
        break;
      }
    }
    return {ListKeyOutcome::What::Moved};
  }
  if (key != Key::Return && key != Key::Space) return {};
  const int chosen = highlighted >= 0 ? highlighted : selected;
  if (chosen < 0 || chosen >= count || !choosable[static_cast<std::size_t>(chosen)])
    return {ListKeyOutcome::What::Closed};
  return {ListKeyOutcome::What::Chosen, chosen};
}

}  // namespace host::ui
