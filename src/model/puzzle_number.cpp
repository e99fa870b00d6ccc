// Puzzle numbers: the table of all 48,000 positions in number order, and look-ups both ways.
#include "model/puzzle_number.h"

#include <algorithm>
#include <bit>

#include "model/board.h"
#include "model/generator.h"

namespace tessal::model {
namespace {

// A square by its code offset 0..63 (square code - 101): 8(x - 1) + (y - 1).
int OffsetOf(int x, int y) {
  return 8 * (x - 1) + (y - 1);
}

using Packed = PackedPuzzle;

Packed Pack(const std::array<int, kPieceCount>& offsets) {
  Packed packed = 0;
  for (int offset : offsets) packed = (packed << 6) | static_cast<Packed>(offset);
  return packed;
}

// Bit t of entry s is set when code offsets s and t may not both hold a piece.
using ConflictTable = std::array<std::uint64_t, 64>;

constexpr ConflictTable kConflicts = [] {
  std::uint64_t gaps = 0;      // bit d: difference d forbidden
  std::uint64_t mirrored = 0;  // bit 63 - d: the same
  for (int gap : kForbiddenGaps) {
    gaps |= std::uint64_t{1} << gap;
    mirrored |= std::uint64_t{1} << (63 - gap);
  }
  ConflictTable table{};
  // s + d lands on bit s + d of gaps << s; s - d on bit s - d of mirrored >> (63 - s).
  for (int s = 0; s < 64; ++s) table[s] = (gaps << s) | (mirrored >> (63 - s));
  return table;
}();

// Calls visit with each offset open in the set, lowest first.
template <typename Visit>
void ForEachOffset(std::uint64_t open, Visit visit) {
  for (; open != 0; open &= open - 1) visit(static_cast<Packed>(std::countr_zero(open)));
}

}  // namespace

void ListPuzzles(PuzzleTable& table) {
  std::size_t next = 0;
  // Each piece on every offset that none of the pieces before it forbids, in increasing order, so
  // the table comes out sorted. Each set of open offsets is the one before less the conflicts of
  // the piece just placed.
  ForEachOffset(~std::uint64_t{0}, [&](Packed king) {
    const std::uint64_t forQueen = ~kConflicts[king];
    ForEachOffset(forQueen, [&](Packed queen) {
      const std::uint64_t forBishop = forQueen & ~kConflicts[queen];
      ForEachOffset(forBishop, [&](Packed bishop) {
        const std::uint64_t forKnight = forBishop & ~kConflicts[bishop];
        ForEachOffset(forKnight, [&](Packed knight) {
          const Packed first4 = king << 24 | queen << 18 | bishop << 12 | knight << 6;
          ForEachOffset(forKnight & ~kConflicts[knight], [&](Packed rook) {
            if (next < table.size()) table[next] = first4 | rook;
            ++next;
          });
        });
      });
    });
  });
}

namespace {

// Entry n - 1 is puzzle n. Built on first use, in a fraction of a millisecond.
const PuzzleTable& Table() {
  struct Built {
    PuzzleTable entries;
    Built() { ListPuzzles(entries); }
  };
  static const Built table;
  return table.entries;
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
