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

void DrawCharacter(Pixels& pixels, int left, int top, std::uint8_t character, std::uint8_t ink) {
  const std::uint8_t* rows = FontGlyph(character);
  for (int dy = 0; dy < 8; ++dy) {
    for (int dx = 0; dx < 8; ++dx) {
      const bool set = (rows[dy] & (0x80 >> dx)) != 0;
      pixels[(top + dy) * kScreenWidth + left + dx] = set ? ink : 0;
    }
  }
}

}  // namespace tessal::platform
