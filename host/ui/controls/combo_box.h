#pragma once
// A drop-down list combo box: the user picks one of its entries, from the
// list that drops down under its field (a tap, Enter, Space, F4 or
// Alt+Down) or with Up and Down while the list is closed.

#include "host/ui/controls/item_list.h"
#include "platform/ui/controls.h"

namespace host::ui {

class ComboBox : public ItemList {
 public:
  static constexpr ControlKind kKind = ControlKind::ComboBox;

  explicit ComboBox(WindowSystem& system);

  platform::LResult HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
  ControlKind Kind() const override { return kKind; }
  std::string_view KindName() const override { return "combobox"; }

  bool UserKeyDown(uint16_t virtualKey) override;
  void Paint(Painter& painter, const ControlLook& look) const override;
  void PaintPopup(Painter& painter, const PopupLook& look) const override;
  bool TakesFocus() const override { return true; }
  // Only the field takes taps; the template's height counts the list too.
  platform::Rect TapPlace(const platform::Rect& /*place*/, const platform::Rect& field) const override { return field; }
  void OnTap(int x, int y, ControlScreen& screen) override;
  void OnKey(const KeyPress& key, ControlScreen& screen) override;
  void OnPopupTap(int x, int y, ControlScreen& screen) override;
  void OnPopupKey(const KeyPress& key, ControlScreen& screen) override;
  std::optional<Gestures> GesturesFor(const UserAction& action, ControlScreen& screen) override;

 protected:
  // CBN_SELCHANGE.
  void NotifySelectionChange() override;
};

}  // namespace host::ui
