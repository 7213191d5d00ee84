#include "host/ui/controls/static_control.h"

#include "base/text.h"

namespace host::ui {

platform::LResult HandleImageMessage(uint32_t message, platform::LParam lParam, platform::ImageHandle& image) {
  const platform::ImageHandle previous = image;
  if (message == platform::kStmSetImage) image = platform::ImageHandle{static_cast<uintptr_t>(lParam)};
  return static_cast<platform::LResult>(previous.value);
}

platform::LResult StaticControl::HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  if (message == platform::kStmSetImage || message == platform::kStmGetImage)
    return HandleImageMessage(message, lParam, image_);
  return Window::HandleMessage(message, wParam, lParam);
}

void StaticControl::DumpState(Json& entry) const {
  entry["text"] = Utf16ToUtf8(Text());
  if (image_) entry["image"] = image_.value;
}

}  // namespace host::ui
