#pragma once
// The standard dialog template, as the dialog manager reads it: a header
// (style, extended style, control count, x, y, cx, cy, menu, class, title and,
// with DS_SETFONT, point size and font name) and one entry per control, each
// on a 4-byte boundary (style, extended style, x, y, cx, cy, identifier,
// class, title, extra data).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/ui/resource_reader.h"

namespace host::ui {

struct ControlTemplate {
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  uint16_t id = 0;
  NumberOrText windowClass;
  NumberOrText title;
};

struct DialogTemplate {
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  NumberOrText menu;
  NumberOrText windowClass;
  std::u16string title;
  uint16_t pointSize = 0;  // with DS_SETFONT
  std::u16string fontName;
  std::vector<ControlTemplate> controls;
};

// Nothing when the bytes are not a complete template.
std::optional<DialogTemplate> ParseDialogTemplate(std::span<const std::byte> bytes);

}  // namespace host::ui
