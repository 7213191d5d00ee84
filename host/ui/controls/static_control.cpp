/*
 * Shows a static either as a picture or as wrapped text, and the image handle decides which: while
 * image_ is set, Paint draws the picture and leaves the text out. HandleMessage keeps the two
 * image messages for itself and passes the others to Window.
 */
#include "host/ui/controls/static_control.h"

#include <algorithm>

#include "base/text.h"
#include "host/ui/controls/text_wrap.h"

namespace host::ui {

// The old handle is copied before the change, so a set answers with the image it replaced and a
// get with the current one.
platform::LResult HandleImageMessage(uint32_t message, platform::LParam lParam, platform::ImageHandle& image) {
  const platform::ImageHandle previous = image;
  if (message == platform::kStmSetImage) image = platform::ImageHandle{static_cast<uintptr_t>(lParam)};
  return static_cast<platform::LResult>(previous.value);
}

platform::LResult StaticControl::HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  if (message == platform::kStmSetImage || message == platform::kStmGetImage)
    return HandleImageMessage(message, lParam, image_);
  return Window::HandleMessage(message, wParam, lParam);
}

void StaticControl::DumpState(Json& entry) const {
  entry["text"] = Utf16ToUtf8(Text());
  if (image_) entry["image"] = image_.value;
}

void StaticControl::Paint(Painter& painter, const ControlLook& look) const {
  const platform::Rect& place = look.place;
  if (image_) {
    PaintPicture(painter, place);
    return;
  }
  // Just the low two bits are compared, so higher style bits cannot disturb the alignment; a value
  // that is neither centre nor right is drawn left-aligned.
  const uint32_t alignBits = Style() & 0x3;
  const Align align = alignBits == platform::kSsCenter  ? Align::Center
                      : alignBits == platform::kSsRight ? Align::Right
                                                        : Align::Left;
  const auto lines = WrapText(painter.Metrics(), Utf16ToUtf8(Text()), place.right - place.left, FontStyle::Normal);
  const int lineHeight = painter.Metrics().LineHeight(FontStyle::Normal);
  int y = place.top;
  for (const auto& line : lines) {
    painter.Text({place.left, y, place.right, y + lineHeight}, line, TextColor(), FontStyle::Normal, align);
    y += lineHeight;
  }
}

// The program's picture: a magnifier on a blue ground.
void StaticControl::PaintPicture(Painter& painter, const platform::Rect& place) const {
  // The picture is a square on the shorter side, held at the top left of the place. A size of 48
  // gives a lens from 8 to 32, a rim of 4 and a handle of 12 overlapping 3-pixel squares running
  // down to the right.
  const int size = std::min(place.right - place.left, place.bottom - place.top);
  const platform::Rect box{place.left, place.top, place.left + size, place.top + size};
  painter.Fill(box, palette::kTitleBar);
  const platform::Rect lens{box.left + size / 6, box.top + size / 6, box.left + size * 2 / 3, box.top + size * 2 / 3};
  painter.Disc(lens, palette::kWhite);
  // Below a size of 12 the division gives 0, and without the minimum of 1 the inner disc would
  // cover the whole rim.
  const int rim = std::max(1, size / 12);
  painter.Disc({lens.left + rim, lens.top + rim, lens.right - rim, lens.bottom - rim}, palette::kTitleBar);
  for (int i = 0; i < size / 4; ++i)
    painter.Fill({lens.right - 2 + i, lens.bottom - 2 + i, lens.right + 1 + i, lens.bottom + 1 + i}, palette::kWhite);
}

}  // namespace host::ui
