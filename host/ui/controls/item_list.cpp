/*
 * Maps the entry messages of either kind of control onto one TextItems. A selection set by message
 * changes the entries' state without a notification, while UserSelect also calls the derived
 * class's NotifySelectionChange.
 */
#include "host/ui/controls/item_list.h"

namespace host::ui {

platform::LResult ItemList::HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  // Going through the signed type keeps a position of -1 negative.
  const int position = static_cast<int>(static_cast<intptr_t>(wParam));
  const ItemMessages& m = messages_;
  // The numbers differ per control and are known only at run time, so they are compared in turn
  // and not in a switch.
  if (message == m.add) return items_.Insert(-1, TextParam(lParam));
  if (message == m.insert) return items_.Insert(position, TextParam(lParam));
  if (message == m.remove) return items_.Delete(position);
  if (message == m.reset) {
    items_.Clear();
    return 0;
  }
  if (message == m.count) return items_.Count();
  if (message == m.getSelection) return items_.Selected();
  if (message == m.setSelection) return items_.Select(position) ? position : m.error;
  if (message == m.textLength) {
    const auto* item = items_.At(position);
    return item ? static_cast<platform::LResult>(item->size()) : m.error;
  }
  if (message == m.text) {
    // As on the device, the buffer must hold the entry and its terminator.
    const auto* item = items_.At(position);
    if (!item) return m.error;
    // The message carries no buffer size, so the entry's own length plus one is given as the
    // limit.
    return CopyText(*item, platform::ParamPointer<char16_t>(lParam), static_cast<int>(item->size() + 1));
  }
  return Window::HandleMessage(message, wParam, lParam);
}

bool ItemList::UserSelect(int position) {
  if (!items_.At(position)) return false;
  items_.Select(position);
  NotifySelectionChange();
  return true;
}

}  // namespace host::ui
