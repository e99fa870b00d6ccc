// Puzzle numbers: the table of all 48,000 positions in number order, and look-ups both ways.
#include "model/puzzle_number.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "model/board.h"
#include "model/generator.h"

namespace tessal::model {
namespace {

// A square by its code offset 0..63 (square code - 101): 8(x - 1) + (y - 1).
int OffsetOf(int x, int y) {
  return 8 * (x - 1) + (y - 1);
}

// Five code offsets packed 6 bits each, the King's highest, so that packed values compare as the
// tuples of square codes do.
using Packed = std::uint32_t;

Packed Pack(const std::array<int, kPieceCount>& offsets) {
  Packed packed = 0;
  for (int offset : offsets) packed = (packed << 6) | static_cast<Packed>(offset);
  return packed;
}

bool GapAllowed(int a, int b) {
  const int gap = std::abs(a - b);
  return std::find(kForbiddenGaps.begin(), kForbiddenGaps.end(), gap) == kForbiddenGaps.end();
}

// Places pieces `piece` to 5 on every allowed offset in increasing order, so the table comes out
// sorted.
void Collect(std::array<int, kPieceCount>& offsets, int piece, std::vector<Packed>& table) {
  if (piece == kPieceCount) {
    table.push_back(Pack(offsets));
    return;
  }
  for (int offset = 0; offset < 64; ++offset) {
    bool allowed = true;
    for (int other = 0; other < piece && allowed; ++other) {
      allowed = GapAllowed(offset, offsets[other]);
    }
    if (!allowed) continue;
    offsets[piece] = offset;
    Collect(offsets, piece + 1, table);
  }
}

// Entry n - 1 is puzzle n. Built on first use (192 KB).
const std::vector<Packed>& Table() {
  static const std::vector<Packed> table = [] {
    std::vector<Packed> built;
    built.reserve(kPuzzleCount);
    std::array<int, kPieceCount> offsets{};
    Collect(offsets, 0, built);
    return built;
  }();
  return table;
}

}  // namespace

PuzzlePosition PositionOfPuzzle(int number) {
  const Packed packed = Table()[static_cast<std::size_t>(number - 1)];
  PuzzlePosition position{};
  for (int piece = King; piece <= Rook; ++piece) {
    const int offset = static_cast<int>((packed >> (6 * (Rook - piece))) & 63u);
    position[HiddenX(piece)] = static_cast<std::int16_t>(offset / 8 + 1);
    position[HiddenY(piece)] = static_cast<std::int16_t>(offset % 8 + 1);
  }
  return position;
}

int PuzzleOfPosition(const PuzzlePosition& position) {
  std::array<int, kPieceCount> offsets{};
  for (int piece = King; piece <= Rook; ++piece) {
    const int x = position[HiddenX(piece)];
    const int y = position[HiddenY(piece)];
    if (x < 1 || x > kBoardSize || y < 1 || y > kBoardSize) return 0;
    offsets[piece - 1] = OffsetOf(x, y);
  }
  const Packed packed = Pack(offsets);
  const auto& table = Table();
  const auto found = std::lower_bound(table.begin(), table.end(), packed);
  if (found == table.end() || *found != packed) return 0;
  return static_cast<int>(found - table.begin()) + 1;
}

int HiddenPuzzle() {
  PuzzlePosition position{};
  std::copy(std::begin(HiddenPosition), std::end(HiddenPosition), position.begin());
  return PuzzleOfPosition(position);
}

void SetHiddenPuzzle(int number) {
  const PuzzlePosition position = PositionOfPuzzle(number);
  std::copy(position.begin(), position.end(), std::begin(HiddenPosition));
}

}  // namespace tessal::model
