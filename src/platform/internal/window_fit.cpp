// Where the picture goes in a window: the default window size and the letterboxed placement.
#include "platform/internal/window_fit.h"

#include <algorithm>

#include "platform/frame.h"

namespace tessal::platform {

int PictureHeight(bool aspect) {
  // 240 rows give the 320 columns a 4:3 shape, making each picture pixel 1.2 times as tall as
  // wide.
  return aspect ? 240 : kScreenHeight;
}

PictureRect FitPicture(int outputWidth, int outputHeight, bool aspect) {
  const long shapeW = kScreenWidth;
  const long shapeH = PictureHeight(aspect);
  PictureRect r;
  // Compares the two shapes by cross-multiplying, without fractions. For 1920x1080 with aspect,
  // 460800 > 345600, so the height limits: the picture is 1440x1080 at x 240.
  if (outputWidth * shapeH > outputHeight * shapeW) {
    r.h = outputHeight;
    r.w = static_cast<int>((outputHeight * shapeW + shapeH / 2) / shapeH);
  } else {
    r.w = outputWidth;
    // Adding half the divisor rounds to the nearest pixel.
    r.h = static_cast<int>((outputWidth * shapeH + shapeW / 2) / shapeW);
  }
  r.x = (outputWidth - r.w) / 2;
  r.y = (outputHeight - r.h) / 2;
  return r;
}

int DefaultScale(int usableWidth, int usableHeight, bool aspect) {
  const int byWidth = usableWidth * 9 / 10 / kScreenWidth;
  const int byHeight = usableHeight * 9 / 10 / PictureHeight(aspect);
  // Never below 1, even where the picture at that scale does not fit.
  return std::max(1, std::min(byWidth, byHeight));
}

int FittingScale(int wanted, int usableWidth, int usableHeight, bool aspect) {
  const int byWidth = usableWidth / kScreenWidth;
  const int byHeight = usableHeight / PictureHeight(aspect);
  return std::max(1, std::min({wanted, byWidth, byHeight}));
}

int SourceIndexUnder(int i, int length, int sourceLength) {
  // The centre of position i is i + 1/2, doubled here to stay in integers. Stretching 320 to 480
  // starts 0, 1, 1, 2. For i below length the result stays below sourceLength; length must not be
  // 0.
  return static_cast<int>((2L * i + 1) * sourceLength / (2L * length));
}

std::optional<PicturePoint> PicturePixelAt(const PictureRect& fit, int x, int y) {
  if (fit.w <= 0 || fit.h <= 0 || x < fit.x || y < fit.y || x >= fit.x + fit.w ||
      y >= fit.y + fit.h) {
    return std::nullopt;
  }
  // The same mapping as the drawn picture uses, so a click finds the pixel seen under it. The
  // check above keeps a zero width or height from being divided by.
  return PicturePoint{SourceIndexUnder(x - fit.x, fit.w, kScreenWidth),
                      SourceIndexUnder(y - fit.y, fit.h, kScreenHeight)};
}

}  // namespace tessal::platform
