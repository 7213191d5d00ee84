#pragma once
// A single- or multi-line edit box. A change of its text, by the user or (for
// a single-line box) by WM_SETTEXT, sends EN_UPDATE (the text is already the
// new one, not yet shown) and then EN_CHANGE.
//
// On the screen: typing, Backspace, Delete, Left, Right, Home, End (with
// Shift they grow the selection) and Ctrl+A; a tap puts the caret; the wheel
// scrolls a multi-line box. A single-line box moves its text left so that
// the caret shows.

#include "host/ui/controls/control.h"
#include "platform/ui/controls.h"

namespace host::ui {

class EditBox : public Control {
 public:
  // The most units a user can type into a box that sets no limit.
  static constexpr std::size_t kDefaultLimit = 30000;

  static constexpr ControlKind kKind = ControlKind::Edit;

  explicit EditBox(WindowSystem& system) : Control(system, u"Edit") {}

  platform::LResult HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
  ControlKind Kind() const override { return kKind; }
  std::string_view KindName() const override { return "edit"; }
  void DumpState(Json& entry) const override;
  void SetText(std::u16string text) override;

  void Paint(Painter& painter, const ControlLook& look) const override;
  bool TakesFocus() const override { return true; }
  void OnTap(int x, int y, ControlScreen& screen) override;
  void OnKey(const KeyPress& key, ControlScreen& screen) override;
  void OnType(std::u16string_view units) override;
  bool OnScroll(int rows, ControlScreen& screen) override;
  std::optional<Gestures> GesturesFor(const UserAction& action, ControlScreen& screen) override;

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
  void PaintLines(Painter& painter, const platform::Rect& inner, int firstLine) const;
  // Selects from `start` to `end` as EM_SETSEL does.
  void SetSelection(std::size_t start, std::size_t end);
  // Backspace or Delete: the selection, or the character before or after the caret, goes.
  void Erase(Key key);

  std::size_t selStart_ = 0;
  std::size_t selEnd_ = 0;
  std::size_t limit_ = kDefaultLimit;
};

// How far a single-line edit box's text is moved left so that its caret shows.
int EditShift(const TextMetrics& metrics, std::u16string_view text, std::size_t caret, int innerWidth);

}  // namespace host::ui
