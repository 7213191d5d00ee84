#pragma once
// The painter on an SDL surface: every place in device pixels is multiplied
// by the fonts' zoom, and the shapes and text are drawn in the surface's own
// pixels so that they stay smooth at any zoom.

#include <vector>

#include "host/ui/controls/painter.h"
#include "host/ui/sdl/fonts.h"

namespace host::ui::sdl {

class SurfacePainter : public Painter {
 public:
  SurfacePainter(SDL_Surface& target, const FontSet& fonts);

  const TextMetrics& Metrics() const override { return fonts_; }

  void Fill(const platform::Rect& rect, Color color) override;
  void Arrow(const platform::Rect& rect, bool up, Color color) override;
  void CheckMark(const platform::Rect& box, Color color) override;
  void Disc(const platform::Rect& rect, Color color) override;
  void TextAt(int x, int y, const platform::Rect& clip, std::string_view text, Color color,
              FontStyle style = FontStyle::Normal) override;

 protected:
  void PushClip(const platform::Rect& rect) override;
  void PopClip() override;

 private:
  SDL_Rect Scaled(const platform::Rect& rect) const;
  uint32_t Map(Color color) const;

  SDL_Surface& target_;
  const FontSet& fonts_;
  int zoom_;
  std::vector<SDL_Rect> clips_;  // the limits before each push
};

}  // namespace host::ui::sdl
