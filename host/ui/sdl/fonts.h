#pragma once
// The fonts of the device screen, opened at a zoom: every size is in device
// pixels and multiplied by the zoom, so that text stays sharp in a zoomed
// window and in screenshots. Widths are answered in device pixels.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "host/ui/controls/painter.h"
#include "host/ui/sdl/sdl_handles.h"

namespace host::ui::sdl {

class FontSet : public TextMetrics {
 public:
  // Opens the three fonts at `zoom` (1 or more); nothing, with `error` set,
  // when no usable font file is installed. Needs MediaLibraries.
  static std::optional<FontSet> Open(int zoom, std::string& error);

  int Zoom() const { return zoom_; }
  TTF_Font* Get(FontStyle style) const { return fonts_[static_cast<std::size_t>(style)].get(); }

  int Width(std::string_view text, FontStyle style) const override;
  int LineHeight(FontStyle style) const override;

 private:
  FontSet() = default;

  int zoom_ = 1;
  std::array<FontPtr, 3> fonts_;
};

// The device-pixel size of each style.
inline constexpr int kNormalPointSize = 11;
inline constexpr int kTitlePointSize = 12;

}  // namespace host::ui::sdl
