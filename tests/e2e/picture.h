// The 320x200 picture as colours, as read back from a window or as expected, and how two of
// them differ.
#pragma once

#include <array>
#include <string>

#include "platform/palette.h"
#include "platform/screen.h"

namespace tessal::e2e {

using platform::Rgb;

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

struct Picture {
  std::array<Rgb, platform::kScreenWidth * platform::kScreenHeight> pixels{};

  Rgb& At(int x, int y) { return pixels[y * platform::kScreenWidth + x]; }
  const Rgb& At(int x, int y) const { return pixels[y * platform::kScreenWidth + x]; }
  friend bool operator==(const Picture&, const Picture&) = default;
};

// The framebuffer's palette indices in the palette's colours.
Picture PictureOf(const platform::Pixels& pixels, const platform::Palette& palette);

// Number of pixels that differ, and the first few of them with both colours.
std::string DescribeDifference(const Picture& shown, const Picture& wanted);

// Writes the picture as a PPM file into the test output folder ($TEST_OUTPUT_DIR, else the
// working folder) for looking at a failure; returns its path.
std::string SavePicture(const Picture& picture, const std::string& name);

// Count of pixels of the colour in the box (corners included).
int CountColour(const Picture& picture, int x1, int y1, int x2, int y2, Rgb colour);

}  // namespace tessal::e2e
