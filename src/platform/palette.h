// The colour palettes of the two graphics modes.
#pragma once

#include <cstdint>

#include "platform/frame.h"

namespace tessal::platform {

// Mode 1 as set up: black, light cyan, light magenta, white.
const Palette& CgaDefaultPalette();
// Mode 1 after the colour burst is switched off: black, cyan, red, white.
const Palette& CgaBurstOffPalette();
// Mode 13: the standard VGA default 256-colour palette.
const Palette& VgaDefaultPalette();

// A 6-bit DAC level (0..63) as an 8-bit level.
constexpr std::uint8_t DacTo8(int level) {
  return static_cast<std::uint8_t>((level << 2) | (level >> 4));
}

}  // namespace tessal::platform
