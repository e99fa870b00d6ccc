// Nearest-neighbour scaling of the 320x200 picture into a window of any size, between black bars.
#include "platform/internal/scaler.h"

#include <algorithm>
#include <cstring>

namespace tessal::platform {
namespace {

// For each of `length` output positions, the source position (of `sourceLength`) under its
// centre.
std::vector<std::uint16_t> SourceIndices(int length, int sourceLength) {
  // A negative length gives an empty list, and the loop below then does not run.
  std::vector<std::uint16_t> indices(static_cast<std::size_t>(std::max(length, 0)));
  for (int i = 0; i < length; ++i) {
    indices[static_cast<std::size_t>(i)] =
        static_cast<std::uint16_t>(SourceIndexUnder(i, length, sourceLength));
  }
  return indices;
}

}  // namespace

ScaleMap MakeScaleMap(int outputWidth, int outputHeight, bool aspect) {
  ScaleMap map;
  map.outputWidth = std::max(outputWidth, 0);
  map.outputHeight = std::max(outputHeight, 0);
  // The place comes first, as its width and height set how many columns and rows are mapped.
  map.place = FitPicture(map.outputWidth, map.outputHeight, aspect);
  map.sourceColumn = SourceIndices(map.place.w, kScreenWidth);
  map.sourceRow = SourceIndices(map.place.h, kScreenHeight);
  return map;
}

void ScalePicture(const Pixels& pixels, const PixelValues& values, std::uint32_t black,
                  const ScaleMap& map, std::uint32_t* output, int pitch) {
  ScaleRows(pixels, values, black, map, output, pitch, 0, map.outputHeight);
}

void ScaleRows(const Pixels& pixels, const PixelValues& values, std::uint32_t black,
               const ScaleMap& map, std::uint32_t* output, int pitch, int firstRow, int endRow) {
  const PictureRect& place = map.place;
  const auto width = static_cast<std::size_t>(map.outputWidth);
  // Clamped so that a caller may pass a range reaching past the output; an empty range writes
  // nothing.
  firstRow = std::max(firstRow, 0);
  endRow = std::min(endRow, map.outputHeight);
  for (int y = firstRow; y < endRow; ++y) {
    // Widened before the multiplication, so that a large y times pitch does not overflow an int.
    std::uint32_t* row = output + static_cast<std::ptrdiff_t>(y) * pitch;
    const int pictureRow = y - place.y;
    if (pictureRow < 0 || pictureRow >= place.h) {
      std::fill_n(row, width, black);
      continue;
    }
    // A picture row shown on several window rows is scaled once and copied.
    if (y > firstRow && pictureRow > 0 &&
        map.sourceRow[static_cast<std::size_t>(pictureRow)] ==
            map.sourceRow[static_cast<std::size_t>(pictureRow - 1)]) {
      // As y is past firstRow, this call has already written the row above, so the copy never
      // picks up old content. It brings the side bars along too.
      std::memcpy(row, row - pitch, width * sizeof(std::uint32_t));
      continue;
    }
    std::fill_n(row, place.x, black);
    const std::uint8_t* source =
        pixels.data() + map.sourceRow[static_cast<std::size_t>(pictureRow)] * kScreenWidth;
    std::uint32_t* out = row + place.x;
    for (const std::uint16_t column : map.sourceColumn) *out++ = values[source[column]];
    // Fills from where the picture ended, so the right bar takes the odd pixel: a 641x400 output
    // without aspect has a 640 wide picture at x 0 and one black column on the right.
    std::fill(out, row + width, black);
  }
}

WindowRows RowsShowing(const ScaleMap& map, int firstSourceRow, int endSourceRow) {
  const auto& rows = map.sourceRow;
  // Binary search works because sourceRow never decreases. With the picture 400 rows high, source
  // rows 10 up to 12 give place.y + 20 up to place.y + 24. In a shrunken picture a source row may
  // be shown nowhere, and then first equals end.
  const auto first = std::lower_bound(rows.begin(), rows.end(), firstSourceRow);
  const auto end = std::lower_bound(first, rows.end(), endSourceRow);
  return {map.place.y + static_cast<int>(first - rows.begin()),
          map.place.y + static_cast<int>(end - rows.begin())};
}

}  // namespace tessal::platform
