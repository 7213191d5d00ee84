#include "host/ui/controls/edit_box.h"

#include <algorithm>

#include "base/text.h"

namespace host::ui {

platform::LResult EditBox::HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  switch (message) {
    case platform::kEmGetSel: {
      if (auto* start = reinterpret_cast<uint32_t*>(wParam)) *start = static_cast<uint32_t>(selStart_);
      if (auto* end = platform::ParamPointer<uint32_t>(lParam)) *end = static_cast<uint32_t>(selEnd_);
      return platform::MakeLParam(static_cast<uint16_t>(std::min<std::size_t>(selStart_, 0xFFFF)),
                                  static_cast<uint16_t>(std::min<std::size_t>(selEnd_, 0xFFFF)));
    }
    case platform::kEmSetSel: {
      const auto start = static_cast<intptr_t>(wParam);
      const intptr_t end = lParam;
      if (start == -1) {
        selStart_ = selEnd_;  // no selection; the caret stays
        return 0;
      }
      const std::size_t length = text_.size();
      selStart_ = std::min<std::size_t>(start < 0 ? length : static_cast<std::size_t>(start), length);
      selEnd_ = std::min<std::size_t>(end < 0 ? length : static_cast<std::size_t>(end), length);
      if (selStart_ > selEnd_) std::swap(selStart_, selEnd_);
      return 0;
    }
    case platform::kEmLimitText:
      limit_ = wParam == 0 ? kDefaultLimit : static_cast<std::size_t>(wParam);
      return 0;
    case platform::kEmSetReadOnly:
      SetStyle(wParam != 0 ? Style() | platform::kEsReadOnly : Style() & ~platform::kEsReadOnly);
      return 1;
    default:
      return Window::HandleMessage(message, wParam, lParam);
  }
}

void EditBox::SetText(std::u16string text) {
  text_ = std::move(text);
  selStart_ = selEnd_ = 0;
  if (!MultiLine()) NotifyChange();
}

void EditBox::ReplaceAll(std::u16string_view text) {
  text_.assign(text.substr(0, limit_));
  MoveCaretToEnd();
  NotifyChange();
}

void EditBox::TypeCharacter(char16_t character) {
  const std::size_t kept = text_.size() - (selEnd_ - selStart_);
  if (kept >= limit_) return;  // full: the character is refused
  text_.replace(selStart_, selEnd_ - selStart_, 1, character);
  selStart_ = selEnd_ = selStart_ + 1;
  NotifyChange();
}

void EditBox::NotifyChange() {
  NotifyCommand(platform::kEnUpdate);
  NotifyCommand(platform::kEnChange);
}

void EditBox::DumpState(Json& entry) const {
  entry["text"] = Utf16ToUtf8(Text());
  entry["selection"] = {selStart_, selEnd_};
  if (ReadOnly()) entry["readonly"] = true;
  if (MultiLine()) entry["multiline"] = true;
}

}  // namespace host::ui
