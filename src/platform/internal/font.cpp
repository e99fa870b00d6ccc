// The 8x8 code page 437 font of the text layer, from the packaged SDL2_gfx font bytes.
#include "platform/internal/font.h"

namespace tessal::platform {
namespace {

constexpr std::uint8_t kFont[256 * 8] = {
#include "font_data.inc"
};

}  // namespace

const std::uint8_t* FontGlyph(std::uint8_t character) {
  return &kFont[character * 8];
}

}  // namespace tessal::platform
