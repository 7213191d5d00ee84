#include "host/ui/controls/edit_box.h"

#include <algorithm>

#include "base/text.h"
#include "host/ui/controls/list_rows.h"
#include "host/ui/controls/text_wrap.h"

namespace host::ui {

platform::LResult EditBox::HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  switch (message) {
    case platform::kEmGetSel: {
      if (auto* start = reinterpret_cast<uint32_t*>(wParam)) *start = static_cast<uint32_t>(selStart_);
      if (auto* end = platform::ParamPointer<uint32_t>(lParam)) *end = static_cast<uint32_t>(selEnd_);
      // The packed answer has 16 bits for each end, so an offset of 70000 comes back as 65535 here
      // while the pointers, when given, receive it in full.
      return platform::MakeLParam(static_cast<uint16_t>(std::min<std::size_t>(selStart_, 0xFFFF)),
                                  static_cast<uint16_t>(std::min<std::size_t>(selEnd_, 0xFFFF)));
    }
    case platform::kEmSetSel: {
      const auto start = static_cast<intptr_t>(wParam);
      const intptr_t end = lParam;
      if (start == -1) {
        selStart_ = selEnd_;  // no selection; the caret stays
        return 0;
      }
      const std::size_t length = text_.size();
      // A negative offset means the end of the text, so 0 and -1 select everything, and larger
      // offsets are cut to the length.
      selStart_ = std::min<std::size_t>(start < 0 ? length : static_cast<std::size_t>(start), length);
      selEnd_ = std::min<std::size_t>(end < 0 ? length : static_cast<std::size_t>(end), length);
      // Offsets given in reverse, such as 5 and 2, are stored as 2 and 5. TypeCharacter subtracts
      // start from end without a sign and relies on this order.
      if (selStart_ > selEnd_) std::swap(selStart_, selEnd_);
      return 0;
    }
    case platform::kEmLimitText:
      limit_ = wParam == 0 ? kDefaultLimit : static_cast<std::size_t>(wParam);
      return 0;
    case platform::kEmSetReadOnly:
      SetStyle(wParam != 0 ? Style() | platform::kEsReadOnly : Style() & ~platform::kEsReadOnly);
      return 1;
    default:
      return Window::HandleMessage(message, wParam, lParam);
  }
}

// The old offsets may lie past the end of the new text, so they are reset before the dialog hears
// of the change. The typing limit is not applied here.
void EditBox::SetText(std::u16string text) {
  text_ = std::move(text);
  selStart_ = selEnd_ = 0;
  if (!MultiLine()) NotifyChange();
}

void EditBox::ReplaceAll(std::u16string_view text) {
  // Text beyond the limit is cut off, not refused as a whole.
  text_.assign(text.substr(0, limit_));
  MoveCaretToEnd();
  NotifyChange();
}

void EditBox::TypeCharacter(char16_t character) {
  // Only the units outside the selection count against the limit, as the selected ones are about
  // to go. With a limit of 10, a full box with 3 units selected keeps 7 and accepts the character,
  // ending at 8.
  const std::size_t kept = text_.size() - (selEnd_ - selStart_);
  if (kept >= limit_) return;  // full: the character is refused
  text_.replace(selStart_, selEnd_ - selStart_, 1, character);
  selStart_ = selEnd_ = selStart_ + 1;
  NotifyChange();
}

void EditBox::NotifyChange() {
  NotifyCommand(platform::kEnUpdate);
  NotifyCommand(platform::kEnChange);
}

void EditBox::DumpState(Json& entry) const {
  entry["text"] = Utf16ToUtf8(Text());
  entry["selection"] = {selStart_, selEnd_};
  if (ReadOnly()) entry["readonly"] = true;
  if (MultiLine()) entry["multiline"] = true;
}

// ---- On the screen

namespace {

// The text area inside the frame.
platform::Rect Inner(const platform::Rect& place) {
  // CaretAt and OnScroll repeat these margins as 3 on the left and 6 across; change them together,
  // or taps and line wrapping no longer match what is painted.
  return {place.left + 3, place.top + 1, place.right - 3, place.bottom - 1};
}

// The caret one character before or after `at`: a pair of surrogates is one character.
std::size_t CharacterBefore(std::u16string_view text, std::size_t at) {
  if (at == 0) return 0;
  const bool pair =
      at >= 2 && text[at - 1] >= 0xDC00 && text[at - 1] <= 0xDFFF && text[at - 2] >= 0xD800 && text[at - 2] <= 0xDBFF;
  return at - (pair ? 2 : 1);
}
std::size_t CharacterAfter(std::u16string_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  const bool pair = at + 1 < text.size() && text[at] >= 0xD800 && text[at] <= 0xDBFF && text[at + 1] >= 0xDC00 &&
                    text[at + 1] <= 0xDFFF;
  return at + (pair ? 2 : 1);
}

// The caret position nearest to `x` in a single-line box with the focus.
std::size_t CaretAt(const TextMetrics& metrics, const EditBox& edit, const platform::Rect& place, int x) {
  const std::u16string& text = edit.Text();
  const int innerLeft = place.left + 3;
  const int innerWidth = place.right - place.left - 6;
  const int shift = EditShift(metrics, text, edit.SelectionEnd(), innerWidth);
  // Turns the screen position into a distance from the start of the text, adding back what has
  // been moved out of view on the left.
  const int wanted = x - innerLeft + shift;
  int previous = 0;
  for (std::size_t i = 1; i <= text.size(); ++i) {
    const int width = metrics.Width(Utf16ToUtf8(std::u16string_view(text).substr(0, i)), FontStyle::Normal);
    // The tap goes to the nearer edge of the character it hits. With edges at 10 and 18, a tap at
    // 13 is 3 from the left and 5 from the right and picks the left one; a tap at 15 picks the
    // right one.
    if (width >= wanted) return wanted - previous < width - wanted ? i - 1 : i;
    previous = width;
  }
  return text.size();
}

}  // namespace

int EditShift(const TextMetrics& metrics, std::u16string_view text, std::size_t caret, int innerWidth) {
  const int caretX = metrics.Width(Utf16ToUtf8(text.substr(0, std::min(caret, text.size()))), FontStyle::Normal);
  // Two pixels are kept free for the caret line. With an inner width of 100 and the caret at 130,
  // the shift is 130 - 98 = 32; a caret at 60 needs none.
  return std::max(0, caretX - (innerWidth - 2));
}

void EditBox::Paint(Painter& painter, const ControlLook& look) const {
  const platform::Rect& place = look.place;
  const bool focused = look.focused;
  const bool plain = Enabled() && !ReadOnly();
  painter.Fill(place, plain ? palette::kWhite : palette::kReadOnly);
  painter.Frame(place, focused ? palette::kFocus : palette::kBorder);
  const platform::Rect inner = Inner(place);
  // Text that is shifted or too long would otherwise run over the frame.
  const Painter::ClipScope clip(painter, inner);
  if (MultiLine()) {
    PaintLines(painter, inner, look.scrollTop);
    return;
  }
  const auto& metrics = painter.Metrics();
  const std::u16string& text = Text();
  const Color color = TextColor();
  const std::size_t start = std::min(selStart_, text.size());
  const std::size_t end = std::min(selEnd_, text.size());
  // Without the focus the text is shown from its beginning, wherever the caret is.
  const int shift = focused ? EditShift(metrics, text, end, inner.right - inner.left) : 0;
  auto xOf = [&](std::size_t units) {
    return inner.left - shift +
           metrics.Width(Utf16ToUtf8(std::u16string_view(text).substr(0, units)), FontStyle::Normal);
  };
  if (focused && start != end) {
    painter.Fill({xOf(start), inner.top + 1, xOf(end), inner.bottom - 1}, palette::kSelection);
  }
  painter.Text(inner, Utf16ToUtf8(text), color, FontStyle::Normal, Align::Left, shift);
  if (focused && start != end) {
    // The selected part again, in the selection's colour.
    const Painter::ClipScope selected(painter, {xOf(start), inner.top, xOf(end), inner.bottom});
    painter.Text(inner, Utf16ToUtf8(text), palette::kSelectionText, FontStyle::Normal, Align::Left, shift);
  }
  if (focused && plain) painter.VerticalLine(xOf(end), inner.top + 2, inner.bottom - 2, palette::kText);
}

void EditBox::PaintLines(Painter& painter, const platform::Rect& inner, int firstLine) const {
  const auto& metrics = painter.Metrics();
  const auto lines = WrapText(metrics, Utf16ToUtf8(Text()), inner.right - inner.left, FontStyle::Normal);
  const int lineHeight = metrics.LineHeight(FontStyle::Normal);
  // A scroll position left over from a longer text falls back to the last line, so the box does
  // not come up blank.
  const int first = std::clamp(firstLine, 0, std::max(0, static_cast<int>(lines.size()) - 1));
  int y = inner.top + 1;
  for (std::size_t i = static_cast<std::size_t>(first); i < lines.size() && y < inner.bottom; ++i) {
    painter.TextAt(inner.left, y, inner, lines[i], TextColor());
    y += lineHeight;
  }
}

void EditBox::SetSelection(std::size_t start, std::size_t end) {
  System().Send(Handle(), platform::kEmSetSel, static_cast<platform::WParam>(start),
                static_cast<platform::LParam>(end));
}

void EditBox::OnTap(int x, int /*y*/, ControlScreen& screen) {
  if (MultiLine()) return;
  const std::size_t caret = CaretAt(screen.Metrics(), *this, screen.Place(*this), x);
  SetSelection(caret, caret);
}

void EditBox::OnKey(const KeyPress& key, ControlScreen& /*screen*/) {
  const std::u16string text = Text();
  const std::size_t start = std::min(selStart_, text.size());
  const std::size_t end = std::min(selEnd_, text.size());
  if (key.control && key.key == Key::A) {
    SetSelection(0, text.size());
    return;
  }
  // With Shift the selection grows: Left and Home at its start, Right and End at its end.
  if (key.shift && (key.key == Key::Left || key.key == Key::Home)) {
    SetSelection(key.key == Key::Home ? 0 : CharacterBefore(text, start), end);
    return;
  }
  if (key.shift && (key.key == Key::Right || key.key == Key::End)) {
    SetSelection(start, key.key == Key::End ? text.size() : CharacterAfter(text, end));
    return;
  }
  std::optional<std::size_t> caret;
  // Left and Right first collapse a selection to its edge without moving further: with 2 to 5
  // selected, Left goes to 2 and Right to 5.
  if (key.key == Key::Left) caret = start != end ? start : CharacterBefore(text, end);
  if (key.key == Key::Right) caret = start != end ? end : CharacterAfter(text, end);
  if (key.key == Key::Home) caret = 0;
  if (key.key == Key::End) caret = text.size();
  if (caret) {
    SetSelection(*caret, *caret);
    return;
  }
  if (key.key == Key::Backspace || key.key == Key::Delete) Erase(key.key);
}

void EditBox::Erase(Key key) {
  if (ReadOnly() || !Enabled()) return;
  const std::u16string text = Text();
  std::size_t from = std::min(selStart_, text.size());
  std::size_t to = std::min(selEnd_, text.size());
  // With nothing selected, the range grows by one character on the side of the key. At the edge of
  // the text it stays empty, and no change is sent.
  if (from == to) {
    if (key == Key::Backspace) from = CharacterBefore(text, from);
    if (key == Key::Delete) to = CharacterAfter(text, to);
  }
  if (from == to) return;
  std::u16string changed = text;
  changed.erase(from, to - from);
  // The system and the handle are taken before the change, because this object may be gone once
  // ReplaceAll returns.
  WindowSystem& system = System();
  system.SetSip(true);  // typing needs the input panel, as for every typed change
  const auto handle = Handle();
  ReplaceAll(changed);
  // The dialog may have closed the box on the change.
  if (system.Find(handle) == this) SetSelection(from, from);
}

void EditBox::OnType(std::u16string_view units) {
  if (ReadOnly() || !Enabled()) return;
  WindowSystem& system = System();
  const auto handle = Handle();
  system.SetSip(true);
  for (const char16_t unit : units) {
    // The dialog may react to each character; the box stays while it is open.
    if (system.Find(handle) != this) break;
    // Each unit is a change with notifications of its own, and a surrogate pair arrives as two.
    TypeCharacter(unit);
  }
}

bool EditBox::OnScroll(int rows, ControlScreen& screen) {
  if (!MultiLine()) return false;
  const platform::Rect place = screen.Place(*this);
  const auto& metrics = screen.Metrics();
  const int count =
      static_cast<int>(WrapText(metrics, Utf16ToUtf8(Text()), place.right - place.left - 6, FontStyle::Normal).size());
  const int visible = std::max(1, (place.bottom - place.top - 2) / metrics.LineHeight(FontStyle::Normal));
  screen.SetScrollTop(*this, ClampTop(ClampTop(screen.ScrollTop(*this), count, visible) + rows, count, visible));
  return true;
}

std::optional<Gestures> EditBox::GesturesFor(const UserAction& action, ControlScreen& screen) {
  const auto* type = std::get_if<TypeAction>(&action);
  // An empty text has no gestures, even when it would replace the old one.
  if (!type || ReadOnly() || MultiLine() || type->utf8.empty()) return std::nullopt;
  Gestures gestures;
  gestures.emplace_back(TapAt(screen.Place(*this)));
  if (type->append) {
    // The tap leaves the caret wherever it hits the text, so End is needed before appending.
    gestures.emplace_back(KeyPress{Key::End});
  } else {
    // Ctrl+A and Delete empty the box first, so the dialog hears of the cleared text before the
    // typed characters.
    gestures.emplace_back(KeyPress{Key::A, false, true});
    gestures.emplace_back(KeyPress{Key::Delete});
  }
  gestures.emplace_back(TextGesture{type->utf8});
  return gestures;
}

}  // namespace host::ui
