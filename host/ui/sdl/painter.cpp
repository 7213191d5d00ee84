/*
 * Draws fills, simple shapes and text straight onto an SDL surface. The shape methods turn their
 * rectangle into surface pixels with Scaled, then paint rows or columns with SDL_FillRect, which
 * keeps to the surface's clip rectangle. PushClip and PopClip change that rectangle and must be
 * paired, since it belongs to the surface.
 */
#include "host/ui/sdl/painter.h"

#include <algorithm>
#include <string>

namespace host::ui::sdl {

SurfacePainter::SurfacePainter(SDL_Surface& target, const FontSet& fonts)
    : target_(target), fonts_(fonts), zoom_(fonts.Zoom()) {}

SDL_Rect SurfacePainter::Scaled(const platform::Rect& rect) const {
  return SDL_Rect{rect.left * zoom_, rect.top * zoom_, std::max(0, rect.right - rect.left) * zoom_,
                  std::max(0, rect.bottom - rect.top) * zoom_};
}

uint32_t SurfacePainter::Map(Color color) const { return SDL_MapRGB(target_.format, color.r, color.g, color.b); }

void SurfacePainter::Fill(const platform::Rect& rect, Color color) {
  const SDL_Rect scaled = Scaled(rect);
  SDL_FillRect(&target_, &scaled, Map(color));
}

void SurfacePainter::Arrow(const platform::Rect& rect, bool up, Color color) {
  // Rows of the triangle in surface pixels, so that it is smooth at any zoom.
  const SDL_Rect area = Scaled(rect);
  // A quarter of the shorter side, at least 2 rows. A 20 by 20 area gives 5 rows, of 1, 3, 5, 7
  // and 9 pixels for an up arrow and the reverse for a down arrow.
  const int half = std::max(2, std::min(area.w, area.h) / 4);
  const int centerX = area.x + area.w / 2;
  const int top = area.y + (area.h - half) / 2;
  for (int row = 0; row < half; ++row) {
    const int width = up ? row : half - 1 - row;
    const SDL_Rect line{centerX - width, top + row, 2 * width + 1, 1};
    SDL_FillRect(&target_, &line, Map(color));
  }
}

void SurfacePainter::CheckMark(const platform::Rect& box, Color color) {
  const SDL_Rect area = Scaled(box);
  const int thickness = std::max(2, zoom_ + zoom_ / 2);
  // The short stroke down to the bottom, then the long stroke up to the right.
  const int startX = area.x + area.w / 5;
  const int bottomX = area.x + area.w * 2 / 5;
  const int bottomY = area.y + area.h * 3 / 4;
  const int endX = area.x + area.w * 4 / 5;
  for (int x = startX; x <= endX; ++x) {
    int y = 0;
    if (x <= bottomX) {
      y = bottomY - (bottomX - x);
    } else {
      // Climbs by half the box height over the whole stroke. In a 20 pixel box at 0 the mark runs
      // from (4, 11) to (8, 15), then up to (16, 5).
      y = bottomY - (x - bottomX) * (area.h / 2) / std::max(1, endX - bottomX);
    }
    const SDL_Rect dot{x, y - thickness + 1, 1, thickness};
    SDL_FillRect(&target_, &dot, Map(color));
  }
}

void SurfacePainter::Disc(const platform::Rect& rect, Color color) {
  const SDL_Rect area = Scaled(rect);
  const double radius = std::min(area.w, area.h) / 2.0;
  const double centerX = area.x + area.w / 2.0;
  const double centerY = area.y + area.h / 2.0;
  for (int y = 0; y < area.h; ++y) {
    const double dy = area.y + y + 0.5 - centerY;
    if (dy * dy > radius * radius) continue;
    // Counts the pixels to one side whose centres lie within the circle. With radius 5 the top row
    // has dy = -4.5, so half becomes 2 and the line is 4 wide.
    int half = 0;
    while ((half + 0.5) * (half + 0.5) + dy * dy <= radius * radius) ++half;
    const SDL_Rect line{static_cast<int>(centerX) - half, area.y + y, 2 * half, 1};
    SDL_FillRect(&target_, &line, Map(color));
  }
}

void SurfacePainter::TextAt(int x, int y, const platform::Rect& clip, std::string_view text, Color color,
                            FontStyle style) {
  if (text.empty()) return;
  SurfacePtr rendered(
      TTF_RenderUTF8_Blended(fonts_.Get(style), std::string(text).c_str(), SDL_Color{color.r, color.g, color.b, 255}));
  if (!rendered) return;
  ClipScope scope(*this, clip);
  // Only the position is multiplied: the font was opened at the zoom, so the rendered text already
  // has its final size.
  SDL_Rect place{x * zoom_, y * zoom_, rendered->w, rendered->h};
  SDL_BlitSurface(rendered.get(), nullptr, &target_, &place);
}

void SurfacePainter::PushClip(const platform::Rect& rect) {
  SDL_Rect previous{};
  SDL_GetClipRect(&target_, &previous);
  clips_.push_back(previous);
  const SDL_Rect wanted = Scaled(rect);
  SDL_Rect inside{};
  // The new limit is cut to the current one, so a nested clip cannot widen it. Without overlap it
  // becomes an empty rectangle and nothing is drawn; a null rectangle would lift the limit
  // instead.
  if (!SDL_IntersectRect(&previous, &wanted, &inside)) inside = SDL_Rect{0, 0, 0, 0};
  SDL_SetClipRect(&target_, &inside);
}

void SurfacePainter::PopClip() {
  if (clips_.empty()) return;
  SDL_SetClipRect(&target_, &clips_.back());
  clips_.pop_back();
}

}  // namespace host::ui::sdl
