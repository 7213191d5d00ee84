#pragma once
// A static text, or a picture when its style says icon or bitmap.

#include "host/ui/window.h"
#include "platform/ui/controls.h"

namespace host::ui {

class StaticControl : public Window {
 public:
  explicit StaticControl(WindowSystem& system) : Window(system, u"Static") {}

  platform::LResult HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
  std::string_view KindName() const override { return "static"; }
  void DumpState(Json& entry) const override;

  platform::ImageHandle Image() const { return image_; }
  void SetImage(platform::ImageHandle image) { image_ = image; }

 private:
  platform::ImageHandle image_;
};

// STM_SETIMAGE and STM_GETIMAGE, shared by statics and buttons.
platform::LResult HandleImageMessage(uint32_t message, platform::LParam lParam, platform::ImageHandle& image);

}  // namespace host::ui
