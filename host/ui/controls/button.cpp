#include "host/ui/controls/button.h"

#include "base/text.h"
#include "host/ui/controls/static_control.h"

namespace host::ui {

bool Button::IsCheckBox() const {
  const uint32_t type = Style() & platform::kBsTypeMask;
  return type == platform::kBsCheckBox || type == platform::kBsAutoCheckBox;
}

platform::LResult Button::HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  switch (message) {
    case platform::kBmGetCheck:
      return checked_ ? platform::kBstChecked : platform::kBstUnchecked;
    case platform::kBmSetCheck:
      if (IsCheckBox()) checked_ = wParam == platform::kBstChecked;
      return 0;
    case platform::kStmSetImage:
    case platform::kStmGetImage:
      return HandleImageMessage(message, lParam, image_);
    default:
      return Window::HandleMessage(message, wParam, lParam);
  }
}

void Button::Tap() {
  if ((Style() & platform::kBsTypeMask) == platform::kBsAutoCheckBox) checked_ = !checked_;
  NotifyCommand(platform::kBnClicked);
}

void Button::DumpState(Json& entry) const {
  entry["text"] = Utf16ToUtf8(Text());
  if (IsCheckBox()) entry["checked"] = checked_;
  if (image_) entry["image"] = image_.value;
}

}  // namespace host::ui
