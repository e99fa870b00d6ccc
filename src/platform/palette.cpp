// The colour palettes of the two graphics modes.
#include "platform/palette.h"

namespace tessal::platform {
namespace {

Rgb Dac(int r, int g, int b) {
  return Rgb{DacTo8(r), DacTo8(g), DacTo8(b)};
}

Palette MakeCga(Rgb c1, Rgb c2, Rgb c3) {
  Palette p{};
  p[1] = c1;
  p[2] = c2;
  p[3] = c3;
  return p;
}

Palette MakeVga() {
  Palette p{};
  // The 16 standard colours.
  static constexpr int kStandard[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                           {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                           {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                           {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i) p[i] = Dac(kStandard[i][0], kStandard[i][1], kStandard[i][2]);
  // A ramp of 16 greys.
  static constexpr int kGrey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) p[16 + i] = Dac(kGrey[i], kGrey[i], kGrey[i]);
  // Nine rings of 24 hues: three intensities, each at high, medium and low saturation. Each ring
  // runs blue, magenta, red, yellow, green, cyan and back, over five levels per component.
  static constexpr int kLevels[9][5] = {
      {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
      {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
      {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
  static constexpr int kHue[24][3] = {
      {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
      {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
      {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};
  int index = 32;
  for (const auto& level : kLevels) {
    for (const auto& hue : kHue) {
      p[index++] = Dac(level[hue[0]], level[hue[1]], level[hue[2]]);
    }
  }
  // Entries 248 to 255 stay black.
  return p;
}

}  // namespace

const Palette& CgaDefaultPalette() {
  static const Palette p = MakeCga(Dac(21, 63, 63), Dac(63, 21, 63), Dac(63, 63, 63));
  return p;
}

const Palette& CgaBurstOffPalette() {
  static const Palette p = MakeCga(Dac(0, 42, 42), Dac(42, 0, 0), Dac(63, 63, 63));
  return p;
}

const Palette& VgaDefaultPalette() {
  static const Palette p = MakeVga();
  return p;
}

}  // namespace tessal::platform
