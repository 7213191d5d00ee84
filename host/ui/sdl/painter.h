#pragma once
// Drawing on a surface in device pixels: the painter multiplies every place
// by the fonts' zoom. Clipping nests through ClipScope.

#include <cstdint>
#include <string_view>

#include "host/ui/sdl/fonts.h"
#include "platform/ui/window.h"

namespace host::ui::sdl {

struct Color {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
};

enum class Align { Left, Center, Right };

class Painter {
 public:
  Painter(SDL_Surface& target, const FontSet& fonts);

  const FontSet& Fonts() const { return fonts_; }

  void Fill(const platform::Rect& rect, Color color);
  // A frame one device pixel wide inside `rect`.
  void Frame(const platform::Rect& rect, Color color);
  void HorizontalLine(int left, int right, int y, Color color);
  void VerticalLine(int x, int top, int bottom, Color color);
  // A small filled triangle pointing down (or up) centred in `rect`.
  void Arrow(const platform::Rect& rect, bool up, Color color);
  // A tick drawn in `box`.
  void CheckMark(const platform::Rect& box, Color color);
  // A filled disc inside `rect`.
  void Disc(const platform::Rect& rect, Color color);

  // One line of UTF-8 text in `box`, vertically centred, cut at the box;
  // `shift` moves it left by that many device pixels (a scrolled edit box).
  void Text(const platform::Rect& box, std::string_view text, Color color, FontStyle style = FontStyle::Normal,
            Align align = Align::Left, int shift = 0);
  // The same at the top of `box` (one line of several).
  void TextAt(int x, int y, const platform::Rect& clip, std::string_view text, Color color,
              FontStyle style = FontStyle::Normal);

  // Limits drawing to `rect` (within the limit before) for the scope's life.
  class ClipScope {
   public:
    ClipScope(Painter& painter, const platform::Rect& rect);
    ~ClipScope();
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

   private:
    Painter& painter_;
    SDL_Rect previous_;
  };

 private:
  SDL_Rect Scaled(const platform::Rect& rect) const;
  uint32_t Map(Color color) const;

  SDL_Surface& target_;
  const FontSet& fonts_;
  int zoom_;
};

// The palette of the device screen.
namespace palette {
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kText{16, 16, 16};
inline constexpr Color kGreyText{140, 140, 140};
inline constexpr Color kBorder{112, 112, 120};
inline constexpr Color kLightBorder{200, 200, 206};
inline constexpr Color kFace{232, 232, 236};
inline constexpr Color kReadOnly{244, 244, 246};
inline constexpr Color kTitleBar{16, 60, 140};
inline constexpr Color kTitleText{255, 255, 255};
inline constexpr Color kDoneButton{40, 96, 190};
inline constexpr Color kSelection{28, 76, 168};
inline constexpr Color kSelectionText{255, 255, 255};
inline constexpr Color kFocus{232, 140, 20};
inline constexpr Color kMenuBar{214, 222, 238};
inline constexpr Color kMenuBarText{16, 40, 96};
inline constexpr Color kHeader{226, 230, 238};
inline constexpr Color kShade{0, 0, 0};
}  // namespace palette

}  // namespace host::ui::sdl
