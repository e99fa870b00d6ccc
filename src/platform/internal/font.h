// The 8x8 code page 437 font of the text layer.
#pragma once

#include <cstdint>

namespace tessal::platform {

// Eight rows of the character's picture, top first; bit 7 is the leftmost pixel.
const std::uint8_t* FontGlyph(std::uint8_t character);

}  // namespace tessal::platform
