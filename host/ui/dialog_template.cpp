/*
 * Decodes a binary dialog template into a DialogTemplate in one forward pass: the header, the font
 * when there is one, then the controls. A single reader carries the position through every step,
 * so fields must be read in exactly this order. Any field that can't be read makes the whole
 * result empty, never a partial dialog.
 */
#include "host/ui/dialog_template.h"

#include "platform/ui/window.h"

namespace host::ui {

namespace {

// The four values are signed and stored in the order x, y, cx, cy.
bool ReadRect(ResourceReader& reader, int16_t& x, int16_t& y, int16_t& cx, int16_t& cy) {
  for (int16_t* field : {&x, &y, &cx, &cy}) {
    const auto value = reader.Short();
    if (!value) return false;
    *field = *value;
  }
  return true;
}

}  // namespace

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const std::byte> bytes) {
  ResourceReader reader(bytes);
  DialogTemplate dialog;
  const auto style = reader.DoubleWord();
  const auto exStyle = reader.DoubleWord();
  const auto count = reader.Word();
  if (!style || !exStyle || !count) return std::nullopt;
  dialog.style = *style;
  dialog.exStyle = *exStyle;
  if (!ReadRect(reader, dialog.x, dialog.y, dialog.cx, dialog.cy)) return std::nullopt;
  auto menu = reader.NumberOrTextField();
  auto windowClass = reader.NumberOrTextField();
  auto title = reader.Text();
  if (!menu || !windowClass || !title) return std::nullopt;
  dialog.menu = std::move(*menu);
  dialog.windowClass = std::move(*windowClass);
  dialog.title = std::move(*title);
  // The font fields exist only with this style bit; reading them without it would eat into the
  // first control.
  if ((dialog.style & platform::kDsSetFont) != 0) {
    const auto pointSize = reader.Word();
    auto fontName = reader.Text();
    if (!pointSize || !fontName) return std::nullopt;
    dialog.pointSize = *pointSize;
    dialog.fontName = std::move(*fontName);
  }
  for (uint16_t i = 0; i < *count; ++i) {
    ControlTemplate control;
    // Each control begins on a four-byte boundary, while the texts before it can end anywhere.
    if (!reader.AlignToDoubleWord()) return std::nullopt;
    const auto controlStyle = reader.DoubleWord();
    const auto controlExStyle = reader.DoubleWord();
    if (!controlStyle || !controlExStyle) return std::nullopt;
    control.style = *controlStyle;
    control.exStyle = *controlExStyle;
    if (!ReadRect(reader, control.x, control.y, control.cx, control.cy)) return std::nullopt;
    const auto id = reader.Word();
    auto controlClass = reader.NumberOrTextField();
    auto controlTitle = reader.NumberOrTextField();
    // A size of 6 skips 4 more bytes; 0 and 2 skip none.
    const auto extra = reader.Word();
    if (!id || !controlClass || !controlTitle || !extra) return std::nullopt;
    // The size of the extra data counts its own word.
    if (*extra > 2 && !reader.Skip(*extra - 2u)) return std::nullopt;
    control.id = *id;
    control.windowClass = std::move(*controlClass);
    control.title = std::move(*controlTitle);
    dialog.controls.push_back(std::move(control));
  }
  // Bytes after the last counted control are ignored.
  return dialog;
}

}  // namespace host::ui
