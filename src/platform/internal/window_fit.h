// Where the picture goes in a window: the default window size and the letterboxed placement.
#pragma once

#include <optional>

#include "platform/frame.h"

namespace tessal::platform {

// A rectangle of output pixels: left, top, width, height.
struct PictureRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The height of the shown picture for 200 rows: 240 at 4:3, 200 with square pixels.
int PictureHeight(bool aspect);
// The largest placement of the picture in an output of the given size, centred, keeping its
// shape; the rest of the output stays black.
PictureRect FitPicture(int outputWidth, int outputHeight, bool aspect);
// The default scale: the largest whole multiple whose window fits in nine tenths of the area.
int DefaultScale(int usableWidth, int usableHeight, bool aspect);
// The scale asked for, or the largest below it whose window fits in the area; at least 1.
int FittingScale(int wanted, int usableWidth, int usableHeight, bool aspect);
// Of `length` output positions over `sourceLength` picture positions, the picture position
// under the centre of output position i: (2i + 1) * sourceLength / (2 * length), rounded down.
int SourceIndexUnder(int i, int length, int sourceLength);
// The picture pixel shown at output point (x, y) when the picture is placed at `fit`, sampled at
// the point's centre as the scaling does; none in the black bars.
std::optional<PicturePoint> PicturePixelAt(const PictureRect& fit, int x, int y);

}  // namespace tessal::platform
