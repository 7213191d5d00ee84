#include "host/ui/controls/list_box.h"

namespace host::ui {

platform::LResult ListBox::HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  const int position = static_cast<int>(static_cast<intptr_t>(wParam));
  switch (message) {
    case platform::kLbAddString:
      return items_.Insert(-1, TextParam(lParam));
    case platform::kLbInsertString:
      return items_.Insert(position, TextParam(lParam));
    case platform::kLbDeleteString:
      return items_.Delete(position);
    case platform::kLbResetContent:
      items_.Clear();
      return 0;
    case platform::kLbGetCount:
      return items_.Count();
    case platform::kLbGetCurSel:
      return items_.Selected();
    case platform::kLbSetCurSel:
      return items_.Select(position) ? position : platform::kLbErr;
    case platform::kLbGetTextLen: {
      const auto* item = items_.At(position);
      return item ? static_cast<platform::LResult>(item->size()) : platform::kLbErr;
    }
    case platform::kLbGetText: {
      // As on the device, the buffer must hold the entry and its terminator.
      const auto* item = items_.At(position);
      if (!item) return platform::kLbErr;
      return CopyText(*item, platform::ParamPointer<char16_t>(lParam), static_cast<int>(item->size() + 1));
    }
    default:
      return Window::HandleMessage(message, wParam, lParam);
  }
}

bool ListBox::UserSelect(int position) {
  if (!items_.At(position)) return false;
  items_.Select(position);
  if ((Style() & platform::kLbsNotify) != 0) NotifyCommand(platform::kLbnSelChange);
  return true;
}

}  // namespace host::ui
