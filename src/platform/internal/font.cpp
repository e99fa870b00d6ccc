// The 8x8 code page 437 font of the text layer, from the packaged SDL2_gfx font bytes.
#include "platform/internal/font.h"

#include <bit>
#include <cstring>

namespace tessal::platform {
namespace {

constexpr std::uint8_t kFont[256 * 8] = {
#include "font_data.inc"
};

// A row byte of a glyph spread to eight bytes in memory order, FFh for each set bit, the leftmost
// pixel from the byte's top bit: each byte of the copies keeps its own bit, then any bit set
// carries into the byte's top bit, which becomes FFh.
std::uint64_t SpreadRow(std::uint8_t bits) {
  constexpr std::uint64_t kOwnBit = std::endian::native == std::endian::little
                                        ? 0x0102040810204080u  // first byte in memory: 80h
                                        : 0x8040201008040201u;
  const std::uint64_t own = (0x0101010101010101u * bits) & kOwnBit;
  const std::uint64_t top = (own + 0x7F7F7F7F7F7F7F7Fu) & 0x8080808080808080u;
  return (top >> 7) * 0xFF;
}

}  // namespace

const std::uint8_t* FontGlyph(std::uint8_t character) {
  return &kFont[character * 8];
}

void DrawCharacter(Pixels& pixels, int left, int top, std::uint8_t character, std::uint8_t ink) {
  const std::uint8_t* rows = FontGlyph(character);
  const std::uint64_t inks = 0x0101010101010101u * ink;
  for (int dy = 0; dy < 8; ++dy) {
    // A row of the cell at once: its eight pixels in memory order, ink where the bit is set.
    const std::uint64_t row = SpreadRow(rows[dy]) & inks;
    std::memcpy(&pixels[static_cast<std::size_t>((top + dy) * kScreenWidth + left)], &row,
                sizeof row);
  }
}

}  // namespace tessal::platform
