#pragma once
// A single- or multi-line edit box. A change of its text, by the user or (for
// a single-line box) by WM_SETTEXT, sends EN_UPDATE (the text is already the
// new one, not yet shown) and then EN_CHANGE.

#include "host/ui/window.h"
#include "platform/ui/controls.h"

namespace host::ui {

class EditBox : public Window {
 public:
  // The most units a user can type into a box that sets no limit.
  static constexpr std::size_t kDefaultLimit = 30000;

  explicit EditBox(WindowSystem& system) : Window(system, u"Edit") {}

  platform::LResult HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
  std::string_view KindName() const override { return "edit"; }
  void DumpState(Json& entry) const override;
  void SetText(std::u16string text) override;

  bool ReadOnly() const { return (Style() & platform::kEsReadOnly) != 0; }
  bool MultiLine() const { return (Style() & platform::kEsMultiLine) != 0; }
  std::size_t SelectionStart() const { return selStart_; }
  std::size_t SelectionEnd() const { return selEnd_; }

  // The user replaces the whole text at once (select all, then type or paste).
  void ReplaceAll(std::u16string_view text);
  // The user types one character at the caret, replacing the selection.
  void TypeCharacter(char16_t character);
  void MoveCaretToEnd() { selStart_ = selEnd_ = text_.size(); }

 private:
  void NotifyChange();

  std::size_t selStart_ = 0;
  std::size_t selEnd_ = 0;
  std::size_t limit_ = kDefaultLimit;
};

}  // namespace host::ui
