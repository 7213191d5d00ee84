#pragma once
// What a control paints on: an abstract painter in device pixels of the
// screen, with the fonts' measures. A backend implements the few primitives
// (fills, the shapes that are drawn in the target's own pixels, a line of
// text, clipping); frames, lines and placed text are made of them here, so
// every backend draws them alike.

#include <cstdint>
#include <string_view>

#include "platform/ui/window.h"

namespace host::ui {

struct Color {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

enum class Align { Left, Center, Right };

enum class FontStyle { Normal, Bold, Title };

// The measures of the screen's fonts, in device pixels.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // The width of UTF-8 `text`, rounded up.
  virtual int Width(std::string_view text, FontStyle style) const = 0;
  virtual int LineHeight(FontStyle style) const = 0;
};

class Painter {
 public:
  virtual ~Painter() = default;

  virtual const TextMetrics& Metrics() const = 0;

  virtual void Fill(const platform::Rect& rect, Color color) = 0;
  // A small filled triangle pointing down (or up) centred in `rect`.
  virtual void Arrow(const platform::Rect& rect, bool up, Color color) = 0;
  // A tick drawn in `box`.
  virtual void CheckMark(const platform::Rect& box, Color color) = 0;
  // A filled disc inside `rect`.
  virtual void Disc(const platform::Rect& rect, Color color) = 0;
  // One line of UTF-8 text with its top left corner at (x, y), cut at `clip`.
  virtual void TextAt(int x, int y, const platform::Rect& clip, std::string_view text, Color color,
                      FontStyle style = FontStyle::Normal) = 0;

  // A frame one device pixel wide inside `rect`.
  void Frame(const platform::Rect& rect, Color color);
  void HorizontalLine(int left, int right, int y, Color color);
  void VerticalLine(int x, int top, int bottom, Color color);
  // One line of UTF-8 text in `box`, vertically centred, cut at the box;
  // `shift` moves it left by that many device pixels (a scrolled edit box).
  void Text(const platform::Rect& box, std::string_view text, Color color, FontStyle style = FontStyle::Normal,
            Align align = Align::Left, int shift = 0);

  // Limits drawing to `rect` (within the limit before) for the scope's life.
  class ClipScope {
   public:
    ClipScope(Painter& painter, const platform::Rect& rect) : painter_(painter) { painter_.PushClip(rect); }
    ~ClipScope() { painter_.PopClip(); }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

   private:
    Painter& painter_;
  };

 protected:
  // Clipping nests: each push narrows the limit, each pop restores the one before.
  virtual void PushClip(const platform::Rect& rect) = 0;
  virtual void PopClip() = 0;
};

// The palette of the device screen.
namespace palette {
inline constexpr Color kWhite{255, 255, 255};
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
}  // namespace palette

}  // namespace host::ui
