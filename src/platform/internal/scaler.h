// Nearest-neighbour scaling of the 320x200 picture into a window of any size, between black bars.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/frame.h"
#include "platform/internal/window_fit.h"

namespace tessal::platform {

// Which picture pixel each window pixel shows, worked out once for a window size: the picture's
// place (FitPicture) and, for each of its columns and rows, the picture column or row under its
// centre.
struct ScaleMap {
  int outputWidth = 0;
  int outputHeight = 0;
  PictureRect place;
  std::vector<std::uint16_t> sourceColumn;  // place.w entries, 0 to 319, never decreasing
  std::vector<std::uint16_t> sourceRow;     // place.h entries, 0 to 199, never decreasing
};

ScaleMap MakeScaleMap(int outputWidth, int outputHeight, bool aspect);

// The window's pixel value for each palette index.
using PixelValues = std::array<std::uint32_t, 256>;

// Writes a whole output of 32-bit pixels, `pitch` pixels from one row to the next: `black`
// outside the picture's place, the pixel values of the picture's indices inside it.
void ScalePicture(const Pixels& pixels, const PixelValues& values, std::uint32_t black,
                  const ScaleMap& map, std::uint32_t* output, int pitch);

// The same for the output rows firstRow up to endRow alone; the others are left as they are.
void ScaleRows(const Pixels& pixels, const PixelValues& values, std::uint32_t black,
               const ScaleMap& map, std::uint32_t* output, int pitch, int firstRow, int endRow);

// The output rows first up to end that show the picture rows firstSourceRow up to endSourceRow.
struct WindowRows {
  int first = 0;
  int end = 0;
};
WindowRows RowsShowing(const ScaleMap& map, int firstSourceRow, int endSourceRow);

}  // namespace tessal::platform
