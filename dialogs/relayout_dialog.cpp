#include "dialogs/relayout_dialog.h"

#include <cstddef>
#include <optional>
#include <span>

#include "platform/ui/controls.h"
#include "platform/ui/resources.h"

namespace {

// Reads a dialog template from its start; a read past the end fails.
class TemplateReader {
 public:
  explicit TemplateReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

  bool Word(uint16_t& value) {
    if (bytes_.size() - at_ < 2) return false;
    value = static_cast<uint16_t>(static_cast<uint16_t>(bytes_[at_]) | static_cast<uint16_t>(bytes_[at_ + 1]) << 8);
    at_ += 2;
    return true;
  }

  bool DoubleWord(uint32_t& value) {
    uint16_t low = 0, high = 0;
    if (!Word(low) || !Word(high)) return false;
    value = static_cast<uint32_t>(low) | static_cast<uint32_t>(high) << 16;
    return true;
  }

  bool Short(int16_t& value) {
    uint16_t word = 0;
    if (!Word(word)) return false;
    value = static_cast<int16_t>(word);
    return true;
  }

  bool SkipText() {
    uint16_t unit = 0;
    do {
      if (!Word(unit)) return false;
    } while (unit != 0);
    return true;
  }

  // A field that is either 0xFFFF and a 16-bit number, or a zero-terminated
  // text; `number` holds the number when it is one.
  bool NumberOrText(std::optional<uint16_t>& number) {
    number.reset();
    if (bytes_.size() - at_ < 2) return false;
    if (bytes_[at_] == std::byte{0xFF} && bytes_[at_ + 1] == std::byte{0xFF}) {
      at_ += 2;
      uint16_t value = 0;
      if (!Word(value)) return false;
      number = value;
      return true;
    }
    return SkipText();
  }

  bool AlignToDoubleWord() {
    const std::size_t aligned = (at_ + 3) & ~std::size_t{3};
    if (aligned > bytes_.size()) return false;
    at_ = aligned;
    return true;
  }

  // Moves on by `count` bytes counted from `from`.
  bool SkipFrom(std::size_t from, std::size_t count) {
    if (from > bytes_.size() || count > bytes_.size() - from) return false;
    at_ = from + count;
    return true;
  }

  std::size_t Offset() const { return at_; }

 private:
  std::span<const std::byte> bytes_;
  std::size_t at_ = 0;
};

struct ControlEntry {
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  uint16_t id = 0;
  std::optional<uint16_t> classNumber;
  std::optional<uint16_t> titleNumber;
};

// Reads the next control entry of a template, and its extra data skipped (by its size
// in bytes, which counts the size word itself, or by the size word alone).
bool ReadControlEntry(TemplateReader& reader, ControlEntry& entry) {
  if (!reader.AlignToDoubleWord()) return false;
  if (!reader.DoubleWord(entry.style) || !reader.DoubleWord(entry.exStyle)) return false;
  if (!reader.Short(entry.x) || !reader.Short(entry.y) || !reader.Short(entry.cx) || !reader.Short(entry.cy))
    return false;
  if (!reader.Word(entry.id)) return false;
  if (!reader.NumberOrText(entry.classNumber) || !reader.NumberOrText(entry.titleNumber)) return false;
  const std::size_t sizeWord = reader.Offset();
  uint16_t extra = 0;
  if (!reader.Word(extra)) return false;
  return extra != 0 ? reader.SkipFrom(sizeWord, extra) : true;
}

// A picture given by number in the template: the control's current one is
// replaced by the picture of that number from the instance, when it loads.
void ReplacePicture(platform::ModuleHandle instance, platform::WindowHandle control, uint32_t style, uint16_t number) {
  using namespace platform;
  if ((style & 3) == 3) {
    const ImageHandle old{static_cast<uintptr_t>(SendMessage(control, kStmGetImage, kImageIcon, 0))};
    const ImageHandle icon = LoadIcon(instance, number);
    if (icon) {
      SendMessage(control, kStmSetImage, kImageIcon, static_cast<LParam>(icon.value));
      DestroyIcon(old);
    }
  } else if ((style & 0x0E) == 0x0E) {
    const ImageHandle old{static_cast<uintptr_t>(SendMessage(control, kStmGetImage, kImageBitmap, 0))};
    const ImageHandle bitmap = LoadBitmap(instance, number);
    if (bitmap) {
      SendMessage(control, kStmSetImage, kImageBitmap, static_cast<LParam>(bitmap.value));
      DeleteObject(old);
    }
  }
}

// A control whose class the template gives by number gets its selection set
// again (list and combo boxes), its styles (static) and its picture
// (static and button) from the template.
void FixUpControl(platform::ModuleHandle instance, platform::WindowHandle control, const ControlEntry& entry) {
  using namespace platform;
  switch (*entry.classNumber) {
    case kClassListBox: {
      const LResult selection = SendMessage(control, kLbGetCurSel, 0, 0);
      if (selection != -1) SendMessage(control, kLbSetCurSel, static_cast<WParam>(selection), 0);
      break;
    }
    case kClassComboBox: {
      const LResult selection = SendMessage(control, kCbGetCurSel, 0, 0);
      if (selection != -1) SendMessage(control, kCbSetCurSel, static_cast<WParam>(selection), 0);
      break;
    }
    case kClassStatic:
      SetWindowLong(control, kGwlStyle, static_cast<int32_t>(entry.style));
      SetWindowLong(control, kGwlExStyle, static_cast<int32_t>(entry.exStyle));
      [[fallthrough]];
    case kClassButton:
      if (entry.titleNumber) ReplacePicture(instance, control, entry.style, *entry.titleNumber);
      break;
    default:
      break;
  }
}

}  // namespace

bool RelayoutDialog(platform::ModuleHandle instance, platform::WindowHandle dialog, uint16_t templateNumber) {
  using namespace platform;
  // The template of the new layout.
  const ResourceHandle resource = FindResource(instance, templateNumber, ResourceType::Dialog);
  if (!resource) return false;
  const auto bytes = LoadResource(instance, resource);
  if (bytes.empty()) return false;

  // Its header: style, extended style, control count, x, y, cx, cy; the
  // menu, class and title; with DS_SETFONT the point size and font name.
  TemplateReader reader(bytes);
  uint32_t style = 0, exStyle = 0;
  uint16_t count = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::optional<uint16_t> ignored;
  if (!reader.DoubleWord(style) || !reader.DoubleWord(exStyle) || !reader.Word(count)) return false;
  if (!reader.Short(x) || !reader.Short(y) || !reader.Short(cx) || !reader.Short(cy)) return false;
  if (!reader.NumberOrText(ignored) || !reader.NumberOrText(ignored) || !reader.NumberOrText(ignored)) return false;
  if ((style & kDsSetFont) != 0) {
    uint16_t pointSize = 0;
    if (!reader.Word(pointSize) || !reader.SkipText()) return false;
  }

  // One deferred move per control of the template.
  DeferredWindowMoves moves = DeferredWindowMoves::Begin(count);
  if (!moves.IsOpen()) return false;

  // Every control, in template order. A failed return drops the moves
  // deferred so far.
  bool everyMoveDeferred = true;
  int withoutIdentifier = 0;
  for (uint16_t i = 0; i < count; ++i) {
    ControlEntry entry;
    if (!ReadControlEntry(reader, entry)) return false;
    const WindowHandle control = GetDlgItem(dialog, entry.id);
    if (!control) return false;
    Rect place{entry.x, entry.y, entry.x + entry.cx, entry.y + entry.cy};
    if (!MapDialogRect(dialog, place)) return false;
    if (!moves.Defer(control, place.left, place.top, place.right - place.left, place.bottom - place.top, kSwpNoZOrder))
      everyMoveDeferred = false;
    if (entry.classNumber) FixUpControl(instance, control, entry);
    if (entry.id == kNoControlId) ++withoutIdentifier;
  }

  // The moves, all at once.
  const bool performed = moves.End();

  // Two controls without an identifier cannot be told apart: one of them
  // may have been moved to the other's place.
  return everyMoveDeferred && performed && withoutIdentifier <= 1;
}
