// The types the services and the backends hand each other: the picture, its palette, the keys.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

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

// A pixel of the 320x200 picture, where a click landed.
struct PicturePoint {
  int x;
  int y;
  friend bool operator==(const PicturePoint&, const PicturePoint&) = default;
};

// A left click or tap on the picture, at a pixel of it (0 <= x < 320, 0 <= y < 200).
struct Click {
  PicturePoint at;
  friend bool operator==(const Click&, const Click&) = default;
};

// A right click or long press on the picture: the port's own, the player's mark on a square;
// it never stands for keys.
struct RightClick {
  PicturePoint at;
  friend bool operator==(const RightClick&, const RightClick&) = default;
};

// One entry of the key queue: a key text (one character for an ordinary key, two, 0 and a code,
// for a key without a character code) or a click. A new kind of input is a struct beside Click
// and one more alternative here; TakeProgramKey (port_input.cpp) then does not compile until it
// says what the new kind does.
using Input = std::variant<std::string, Click, RightClick>;

// The player's input, waiting in the order it came: a few entries at a time, taken from the
// front (a deque's code costs the page more than moving the few that wait behind).
using KeyQueue = std::vector<Input>;

}  // namespace tessal::platform
