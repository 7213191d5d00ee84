#pragma once
// A control of text entries with one selected: the combo box and the list
// box. Both take the same operations, under message numbers of their own.

#include "host/ui/controls/control.h"
#include "host/ui/controls/text_items.h"

namespace host::ui {

// The message numbers of the entry operations, and the error answer.
struct ItemMessages {
  uint32_t add;
  uint32_t insert;
  uint32_t remove;
  uint32_t reset;
  uint32_t count;
  uint32_t getSelection;
  uint32_t setSelection;
  uint32_t textLength;
  uint32_t text;
  platform::LResult error;
};

class ItemList : public Control {
 public:
  ItemList(WindowSystem& system, std::u16string className, const ItemMessages& messages)
      : Control(system, std::move(className)), messages_(messages) {}

  platform::LResult HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
  void DumpState(Json& entry) const override { items_.Dump(entry); }

  const TextItems& Items() const { return items_; }
  const TextItems* Entries() const override { return &items_; }

  // The user picks entry `position`; the dialog hears of the change as the
  // kind says. False when there is no such entry.
  bool UserSelect(int position);
  std::optional<bool> UserPickEntry(int position) override { return UserSelect(position); }

 protected:
  // The notification of a selection the user made.
  virtual void NotifySelectionChange() = 0;

 private:
  const ItemMessages& messages_;
  TextItems items_;
};

}  // namespace host::ui
