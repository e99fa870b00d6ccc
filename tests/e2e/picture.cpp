// The 320x200 picture as colours, as read back from a window or as expected, and how two of
// them differ.
#include "e2e/picture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tessal::e2e {
namespace {

// The braces widen each part to int; an 8-bit value would be streamed as a character, 65 as "A".
std::string Text(Rgb c) {
  std::ostringstream out;
  out << "(" << int{c.r} << "," << int{c.g} << "," << int{c.b} << ")";
  return out.str();
}

}  // namespace

Picture PictureOf(const platform::Pixels& pixels, const platform::Palette& palette) {
  Picture picture;
  for (std::size_t i = 0; i < pixels.size(); ++i) picture.pixels[i] = palette[pixels[i]];
  return picture;
}

// Goes through the pictures row by row and counts every difference but lists only the first eight.
// The list is gathered apart because the total, which stands before it, is known only at the end.
// Equal pictures give "0 pixels differ".
std::string DescribeDifference(const Picture& shown, const Picture& wanted) {
  std::ostringstream out;
  int count = 0;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      if (shown.At(x, y) == wanted.At(x, y)) continue;
      if (count < 8) {
        out << "\n  (" << x << ", " << y << "): shown " << Text(shown.At(x, y)) << ", wanted "
            << Text(wanted.At(x, y));
      }
      ++count;
    }
  }
  return std::to_string(count) + " pixels differ" + out.str();
}

std::string SavePicture(const Picture& picture, const std::string& name) {
  const char* dir = std::getenv("TEST_OUTPUT_DIR");
  const std::string path = std::string(dir != nullptr ? dir : ".") + "/" + name + ".ppm";
  // Binary mode keeps colour bytes that equal a line feed unchanged. After the text header come
  // three bytes a pixel, 192,000 for 320x200.
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << platform::kScreenWidth << " " << platform::kScreenHeight << "\n255\n";
  for (const Rgb& c : picture.pixels) {
    const char bytes[3] = {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
    out.write(bytes, 3);
  }
  return path;
}

// Both ends count, so the box (0, 24) to (319, 31) covers 320 * 8 = 2,560 pixels. The corners must
// lie inside the picture, as At checks no bounds; a box with x2 below x1 gives 0.
int CountColour(const Picture& picture, int x1, int y1, int x2, int y2, Rgb colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) n += picture.At(x, y) == colour ? 1 : 0;
  }
  return n;
}

}  // namespace tessal::e2e
