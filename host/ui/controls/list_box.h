#pragma once
// A list box: a list of texts, one of them selected.

#include "host/ui/controls/text_items.h"
#include "host/ui/window.h"
#include "platform/ui/controls.h"

namespace host::ui {

class ListBox : public Window {
 public:
  explicit ListBox(WindowSystem& system) : Window(system, u"ListBox") {}

  platform::LResult HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
  std::string_view KindName() const override { return "listbox"; }
  void DumpState(Json& entry) const override { items_.Dump(entry); }

  const TextItems& Items() const { return items_; }

  // The user taps entry `position`; with LBS_NOTIFY the dialog hears
  // LBN_SELCHANGE. False when there is no such entry.
  bool UserSelect(int position);

 private:
  TextItems items_;
};

}  // namespace host::ui
