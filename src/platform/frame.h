// The types the services and the backends hand each other: the picture, its palette, the keys.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

namespace tessal::platform {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;

// The picture: one palette index per pixel, rows top first.
using Pixels = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

struct Rgb {
  std::uint8_t r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

using Palette = std::array<Rgb, 256>;

// A key text: one character for an ordinary key, two (0 and a code) for a key without a
// character code. Keys wait here in the order they were pressed.
using KeyQueue = std::deque<std::string>;

// A pixel of the 320x200 picture, where a click landed.
struct PicturePoint {
  int x;
  int y;
  friend bool operator==(const PicturePoint&, const PicturePoint&) = default;
};

}  // namespace tessal::platform
