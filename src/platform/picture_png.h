// Writes the picture as a PNG in the colours of its palette.
#pragma once

#include <string>

#include "platform/palette.h"
#include "platform/screen.h"

namespace tessal::platform {

// Writes a 320x200 RGB PNG. Returns an empty text on success, else what went wrong.
std::string WritePng(const std::string& path, const Pixels& pixels, const Palette& palette);
// The current picture in the palette in force.
std::string WriteScreenPng(const std::string& path);

}  // namespace tessal::platform
