#pragma once
// A drop-down list combo box: the user picks one of its entries.

#include "host/ui/controls/text_items.h"
#include "host/ui/window.h"
#include "platform/ui/controls.h"

namespace host::ui {

class ComboBox : public Window {
 public:
  explicit ComboBox(WindowSystem& system) : Window(system, u"ComboBox") {}

  platform::LResult HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
  std::string_view KindName() const override { return "combobox"; }
  void DumpState(Json& entry) const override { items_.Dump(entry); }

  const TextItems& Items() const { return items_; }

  // The user picks entry `position` from the dropped-down list; the dialog
  // hears CBN_SELCHANGE. False when there is no such entry.
  bool UserSelect(int position);

 private:
  TextItems items_;
};

}  // namespace host::ui
