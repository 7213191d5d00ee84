/*
 * Opens the three text styles at sizes multiplied by the zoom and measures text with them. SDL_ttf
 * measures in zoomed pixels, and the results are divided by the zoom so that layout stays in
 * device pixels. Open hands out a set only when all the fonts opened, which lets the measuring
 * methods use them unchecked.
 */
#include "host/ui/sdl/fonts.h"

#include <filesystem>

namespace host::ui::sdl {

namespace {

// Debian's DejaVu fonts (fonts-dejavu-core), then other common places.
constexpr const char* kRegularFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};
constexpr const char* kBoldFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
};

template <std::size_t N>
FontPtr OpenFirst(const char* const (&files)[N], int pixels) {
  for (const char* file : files) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, so the search
    // moves on.
    if (!std::filesystem::exists(file, ec)) continue;
    FontPtr font(TTF_OpenFont(file, pixels));
    if (font) {
      TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
      return font;
    }
  }
  return nullptr;
}

}  // namespace

std::optional<FontSet> FontSet::Open(int zoom, std::string& error) {
  FontSet set;
  set.zoom_ = zoom < 1 ? 1 : zoom;
  // At zoom 2 the normal style opens at 22 and the title at 24.
  set.fonts_[static_cast<std::size_t>(FontStyle::Normal)] = OpenFirst(kRegularFiles, kNormalPointSize * set.zoom_);
  set.fonts_[static_cast<std::size_t>(FontStyle::Bold)] = OpenFirst(kBoldFiles, kNormalPointSize * set.zoom_);
  set.fonts_[static_cast<std::size_t>(FontStyle::Title)] = OpenFirst(kBoldFiles, kTitlePointSize * set.zoom_);
  for (const auto& font : set.fonts_) {
    if (!font) {
      error = "no DejaVu Sans font is installed (Debian package fonts-dejavu-core)";
      return std::nullopt;
    }
  }
  return set;
}

int FontSet::Width(std::string_view text, FontStyle style) const {
  if (text.empty()) return 0;
  int width = 0;
  int height = 0;
  // The copy supplies the terminating zero that a string_view need not have.
  if (TTF_SizeUTF8(Get(style), std::string(text).c_str(), &width, &height) != 0) return 0;
  // Rounds up so that a partly covered pixel counts: 23 zoomed pixels at zoom 2 give (23 + 1) / 2
  // = 12.
  return (width + zoom_ - 1) / zoom_;
}

int FontSet::LineHeight(FontStyle style) const { return (TTF_FontHeight(Get(style)) + zoom_ - 1) / zoom_; }

}  // namespace host::ui::sdl
