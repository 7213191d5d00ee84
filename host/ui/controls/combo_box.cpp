#include "host/ui/controls/combo_box.h"

namespace host::ui {

platform::LResult ComboBox::HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  const int position = static_cast<int>(static_cast<intptr_t>(wParam));
  switch (message) {
    case platform::kCbAddString:
      return items_.Insert(-1, TextParam(lParam));
    case platform::kCbInsertString:
      return items_.Insert(position, TextParam(lParam));
    case platform::kCbDeleteString:
      return items_.Delete(position);
    case platform::kCbResetContent:
      items_.Clear();
      return 0;
    case platform::kCbGetCount:
      return items_.Count();
    case platform::kCbGetCurSel:
      return items_.Selected();
    case platform::kCbSetCurSel:
      return items_.Select(position) ? position : platform::kCbErr;
    case platform::kCbGetLbTextLen: {
      const auto* item = items_.At(position);
      return item ? static_cast<platform::LResult>(item->size()) : platform::kCbErr;
    }
    case platform::kCbGetLbText: {
      // As on the device, the buffer must hold the entry and its terminator.
      const auto* item = items_.At(position);
      if (!item) return platform::kCbErr;
      return CopyText(*item, platform::ParamPointer<char16_t>(lParam), static_cast<int>(item->size() + 1));
    }
    case platform::kWmSetText:
      return 0;  // a drop-down list has no text of its own
    case platform::kWmGetText: {
      const auto* item = items_.At(items_.Selected());
      return CopyText(item ? *item : std::u16string(), platform::ParamPointer<char16_t>(lParam),
                      static_cast<int>(wParam));
    }
    default:
      return Window::HandleMessage(message, wParam, lParam);
  }
}

bool ComboBox::UserSelect(int position) {
  if (!items_.At(position)) return false;
  items_.Select(position);
  NotifyCommand(platform::kCbnSelChange);
  return true;
}

}  // namespace host::ui
