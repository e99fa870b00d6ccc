// The 8x8 code page 437 font of the text layer, from the packaged SDL2_gfx font bytes.
#include "platform/internal/font.h"

#include <array>
#include <bit>
#include <cstring>

namespace tessal::platform {
namespace {

constexpr std::uint8_t kFont[256 * 8] = {
#include "font_data.inc"
};

// For each row byte of a glyph, eight bytes in memory order, FFh for each set bit: the leftmost
// pixel is the byte's top bit.
constexpr std::array<std::uint64_t, 256> kSpread = [] {
  std::array<std::uint64_t, 256> spread{};
  for (int bits = 0; bits < 256; ++bits) {
    std::uint64_t value = 0;
    for (int dx = 0; dx < 8; ++dx) {
      const int byte = std::endian::native == std::endian::little ? dx : 7 - dx;
      if ((bits & (0x80 >> dx)) != 0) value |= std::uint64_t{0xFF} << (8 * byte);
    }
    spread[static_cast<std::size_t>(bits)] = value;
  }
  return spread;
}();

}  // namespace

const std::uint8_t* FontGlyph(std::uint8_t character) {
  return &kFont[character * 8];
}

void DrawCharacter(Pixels& pixels, int left, int top, std::uint8_t character, std::uint8_t ink) {
  const std::uint8_t* rows = FontGlyph(character);
  const std::uint64_t inks = 0x0101010101010101u * ink;
  for (int dy = 0; dy < 8; ++dy) {
    // A row of the cell at once: its eight pixels in memory order, ink where the bit is set.
    const std::uint64_t row = kSpread[rows[dy]] & inks;
    std::memcpy(&pixels[static_cast<std::size_t>((top + dy) * kScreenWidth + left)], &row,
                sizeof row);
  }
}

}  // namespace tessal::platform
