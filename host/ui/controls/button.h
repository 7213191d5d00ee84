#pragma once
// A push button or a check box (an automatic one toggles itself when tapped).

#include "host/ui/controls/control.h"
#include "platform/ui/controls.h"

namespace host::ui {

class Button : public Control {
 public:
  static constexpr ControlKind kKind = ControlKind::Button;

  explicit Button(WindowSystem& system) : Control(system, u"Button") {}

  platform::LResult HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
  ControlKind Kind() const override { return kKind; }
  std::string_view KindName() const override { return IsCheckBox() ? "checkbox" : "button"; }
  void DumpState(Json& entry) const override;

  bool UserTap() override;
  void Paint(Painter& painter, const ControlLook& look) const override;
  bool TakesFocus() const override { return true; }
  void OnTap(int x, int y, ControlScreen& screen) override;
  // Space or Enter press it.
  void OnKey(const KeyPress& key, ControlScreen& screen) override;
  std::optional<Gestures> GesturesFor(const UserAction& action, ControlScreen& screen) override;

  bool IsCheckBox() const;
  bool Checked() const { return checked_; }
  platform::ImageHandle Image() const { return image_; }
  void SetImage(platform::ImageHandle image) { image_ = image; }

  // The user taps the button: an automatic check box toggles, then the
  // dialog hears BN_CLICKED.
  void Tap();

 private:
  void PaintCheckBox(Painter& painter, const ControlLook& look) const;
  void PaintPushButton(Painter& painter, const ControlLook& look) const;

  bool checked_ = false;
  platform::ImageHandle image_;
};

}  // namespace host::ui
