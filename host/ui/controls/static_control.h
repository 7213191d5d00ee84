#pragma once
// A static text, or a picture when its style says icon or bitmap.

#include "host/ui/controls/control.h"
#include "platform/ui/controls.h"

namespace host::ui {

class StaticControl : public Control {
 public:
  static constexpr ControlKind kKind = ControlKind::Static;

  explicit StaticControl(WindowSystem& system) : Control(system, u"Static") {}

  platform::LResult HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
  ControlKind Kind() const override { return kKind; }
  std::string_view KindName() const override { return "static"; }
  void DumpState(Json& entry) const override;

  void Paint(Painter& painter, const ControlLook& look) const override;
  // Labels let taps through.
  bool LetsTapsThrough() const override { return true; }

  platform::ImageHandle Image() const { return image_; }
  void SetImage(platform::ImageHandle image) { image_ = image; }

 private:
  void PaintPicture(Painter& painter, const platform::Rect& place) const;

  platform::ImageHandle image_;
};

// STM_SETIMAGE and STM_GETIMAGE, shared by statics and buttons.
platform::LResult HandleImageMessage(uint32_t message, platform::LParam lParam, platform::ImageHandle& image);

}  // namespace host::ui
