#pragma once
// A push button or a check box (an automatic one toggles itself when tapped).

#include "host/ui/window.h"
#include "platform/ui/controls.h"

namespace host::ui {

class Button : public Window {
 public:
  explicit Button(WindowSystem& system) : Window(system, u"Button") {}

  platform::LResult HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
  std::string_view KindName() const override { return IsCheckBox() ? "checkbox" : "button"; }
  void DumpState(Json& entry) const override;

  bool IsCheckBox() const;
  bool Checked() const { return checked_; }
  platform::ImageHandle Image() const { return image_; }
  void SetImage(platform::ImageHandle image) { image_ = image; }

  // The user taps the button: an automatic check box toggles, then the
  // dialog hears BN_CLICKED.
  void Tap();

 private:
  bool checked_ = false;
  platform::ImageHandle image_;
};

}  // namespace host::ui
