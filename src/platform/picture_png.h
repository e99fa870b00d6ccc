// Writes the picture as a PNG in the colours of its palette.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/palette.h"
#include "platform/screen.h"

namespace tessal::platform {

// Writes an RGB PNG of the given size from its rows of red, green, blue bytes, top first, complete
// or not at all (platform/complete_file.h). Returns an empty text on success, else what went
// wrong.
std::string WriteRgbPng(const std::string& path, int width, int height,
                        const std::vector<std::uint8_t>& rgb);
// The same with a fourth byte a pixel, its opacity (0 transparent, 255 opaque).
std::string WriteRgbaPng(const std::string& path, int width, int height,
                         const std::vector<std::uint8_t>& rgba);
// Writes a 320x200 picture in the colours of its palette.
std::string WritePng(const std::string& path, const Pixels& pixels, const Palette& palette);
// The picture as the player sees it (the port's panel included, if one is shown) in the palette
// in force.
std::string WriteScreenPng(const std::string& path);

}  // namespace tessal::platform
