#pragma once
// A popup list of entries over the screen: the soft key's menu, a combo
// box's drop-down list, the window's own menu. Its place, its look, and the
// keys that move over its entries are the same for each.

#include <optional>
#include <string>
#include <vector>

#include "host/ui/controls/control_input.h"
#include "host/ui/controls/painter.h"
#include "host/ui/window_system.h"
#include "platform/ui/window.h"

namespace host::ui {

// A popup list: its frame and one place per entry.
struct ListPlace {
  platform::Rect frame;
  std::vector<platform::Rect> entries;
};

inline constexpr int kPopupEntryHeight = 18;
inline constexpr int kSeparatorHeight = 7;

// Entries of `heights` stacked in a frame of `width` from (left, top).
ListPlace StackEntries(int left, int top, int width, const std::vector<int>& heights);
// The height of the frame StackEntries makes.
int StackHeight(const std::vector<int>& heights);
// The entry that holds (x, y); -1 for none.
int EntryAt(const ListPlace& place, int x, int y);

// The drop-down list of a combo box under its field (above when there is no room).
ListPlace ComboListPlace(ScreenSize screen, const platform::Rect& field, int count);

// The frame of a popup, with its shadow.
void PaintPopupFrame(Painter& painter, const platform::Rect& frame);
// The frame and entries of a popup list; "" is a separator. The highlighted
// entry is marked, or the selected one when none is.
void PaintEntries(Painter& painter, const ListPlace& place, const std::vector<std::string>& texts,
                  const std::vector<bool>& grayed, int highlighted, int selected);

// A key on an open popup list: Up and Down move the highlight over the
// entries that can be chosen, Enter or Space choose.
struct ListKeyOutcome {
  enum class What { Nothing, Moved, Chosen, Closed } what = What::Nothing;
  int entry = -1;  // the chosen entry
};
ListKeyOutcome ListPopupKey(Key key, const std::vector<bool>& choosable, int& highlighted, int selected);

}  // namespace host::ui
