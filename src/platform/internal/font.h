// The 8x8 code page 437 font of the text layer.
#pragma once

#include <cstdint>

#include "platform/frame.h"

namespace tessal::platform {

// Eight rows of the character's picture, top first; bit 7 is the leftmost pixel.
const std::uint8_t* FontGlyph(std::uint8_t character);

// Draws the character's 8x8 cell with its top left at (left, top), which the whole cell must
// lie inside the picture from: its pixels in the ink, the rest of the cell in colour 0.
void DrawCharacter(Pixels& pixels, int left, int top, std::uint8_t character, std::uint8_t ink);

}  // namespace tessal::platform
