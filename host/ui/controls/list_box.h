#pragma once
// A list box: a list of texts, one of them selected. On the screen a tap on
// an entry or Up and Down pick one; the wheel scrolls.

#include "host/ui/controls/item_list.h"
#include "platform/ui/controls.h"

namespace host::ui {

class ListBox : public ItemList {
 public:
  static constexpr ControlKind kKind = ControlKind::ListBox;

  explicit ListBox(WindowSystem& system);

  ControlKind Kind() const override { return kKind; }
  std::string_view KindName() const override { return "listbox"; }

  void Paint(Painter& painter, const ControlLook& look) const override;
  bool TakesFocus() const override { return true; }
  void OnTap(int x, int y, ControlScreen& screen) override;
  void OnKey(const KeyPress& key, ControlScreen& screen) override;
  bool OnScroll(int rows, ControlScreen& screen) override;

 protected:
  // LBN_SELCHANGE, with LBS_NOTIFY only.
  void NotifySelectionChange() override;
};

}  // namespace host::ui
