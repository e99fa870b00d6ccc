// Puzzle numbers: look-ups both ways by counting the positions before, and the table of all
// 48,000 positions in number order.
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

// The offsets each piece may take once the pieces before it stand: the Queen's beside the King,
// the Bishop's beside both, and so on. The positions are the pieces taken in turn from these
// sets, each in increasing order, which is the order of their numbers.
std::uint64_t ForQueen(Packed king) {
  return ~kConflicts[king];
}
std::uint64_t Without(std::uint64_t open, Packed piece) {
  return open & ~kConflicts[piece];
}

// How many positions the King and Queen begin with their Bishop on any open offset below
// `bishopEnd` and, with their Bishop on `bishopEnd`, their Knight below `knightEnd`.
int CountBefore(std::uint64_t forBishop, Packed bishopEnd, Packed knightEnd) {
  int count = 0;
  ForEachOffset(forBishop, [&](Packed bishop) {
    if (bishop > bishopEnd) return;
    const std::uint64_t forKnight = Without(forBishop, bishop);
    ForEachOffset(forKnight, [&](Packed knight) {
      if (bishop < bishopEnd || knight < knightEnd) {
        count += std::popcount(Without(forKnight, knight));
      }
    });
  });
  return count;
}

// The puzzles in blocks by their King and Queen: entry 64 x King's offset + Queen's offset is
// how many puzzles come before the block's first (a block of a Queen the King forbids is empty
// and shares its entry with the next); the last entry is every puzzle. 8 KB, counted on first use
// in a fraction of a millisecond: the look-ups need no table of the positions (190 KB).
constexpr int kBlocks = 64 * 64;
using BlockStarts = std::array<std::uint16_t, kBlocks + 1>;

const BlockStarts& Blocks() {
  struct Counted {
    BlockStarts starts{};
    Counted() {
      int before = 0;
      for (Packed king = 0; king < 64; ++king) {
        for (Packed queen = 0; queen < 64; ++queen) {
          starts[64 * king + queen] = static_cast<std::uint16_t>(before);
          if ((ForQueen(king) >> queen & 1) != 0) {
            before += CountBefore(Without(ForQueen(king), queen), 63, 64);
          }
        }
      }
      starts[kBlocks] = static_cast<std::uint16_t>(before);
    }
  };
  static const Counted blocks;
  return blocks.starts;
}

}  // namespace

void ListPuzzles(PuzzleTable& table) {
  std::size_t next = 0;
  // Each piece on every offset that none of the pieces before it forbids, in increasing order, so
  // the table comes out sorted. Each set of open offsets is the one before less the conflicts of
  // the piece just placed.
  ForEachOffset(~std::uint64_t{0}, [&](Packed king) {
    const std::uint64_t forQueen = ForQueen(king);
    ForEachOffset(forQueen, [&](Packed queen) {
      const std::uint64_t forBishop = Without(forQueen, queen);
      ForEachOffset(forBishop, [&](Packed bishop) {
        const std::uint64_t forKnight = Without(forBishop, bishop);
        ForEachOffset(forKnight, [&](Packed knight) {
          const Packed first4 = king << 24 | queen << 18 | bishop << 12 | knight << 6;
          ForEachOffset(Without(forKnight, knight), [&](Packed rook) {
            if (next < table.size()) table[next] = first4 | rook;
            ++next;
          });
        });
      });
    });
  });
}

PuzzlePosition PositionOfPuzzle(int number) {
  int rest = number - 1;
  // The block: the last entry at most `rest` (after the empty blocks that share it).
  const BlockStarts& starts = Blocks();
  const auto after = std::upper_bound(starts.begin(), starts.end(), rest);
  const auto block = static_cast<Packed>(after - starts.begin() - 1);
  rest -= starts[block];
  std::array<Packed, kPieceCount> offsets{block / 64, block % 64, 0, 0, 0};
  // Then the Bishop and Knight whose Rooks hold it, and the Rook.
  const std::uint64_t forBishop = Without(ForQueen(offsets[0]), offsets[1]);
  bool found = false;
  ForEachOffset(forBishop, [&](Packed bishop) {
    const std::uint64_t forKnight = Without(forBishop, bishop);
    ForEachOffset(forKnight, [&](Packed knight) {
      if (found) return;
      std::uint64_t forRook = Without(forKnight, knight);
      const int rooks = std::popcount(forRook);
      if (rest >= rooks) {
        rest -= rooks;
        return;
      }
      for (; rest > 0; --rest) forRook &= forRook - 1;
      offsets[2] = bishop;
      offsets[3] = knight;
      offsets[4] = static_cast<Packed>(std::countr_zero(forRook));
      found = true;
    });
  });
  PuzzlePosition position{};
  for (int piece = King; piece <= Rook; ++piece) {
    const int offset = static_cast<int>(offsets[piece - 1]);
    position[HiddenX(piece)] = static_cast<std::int16_t>(offset / 8 + 1);
    position[HiddenY(piece)] = static_cast<std::int16_t>(offset % 8 + 1);
  }
  return position;
}

int PuzzleOfPosition(const PuzzlePosition& position) {
  std::array<Packed, kPieceCount> offsets{};
  for (int piece = King; piece <= Rook; ++piece) {
    const int x = position[HiddenX(piece)];
    const int y = position[HiddenY(piece)];
    if (x < 1 || x > kBoardSize || y < 1 || y > kBoardSize) return 0;
    offsets[piece - 1] = static_cast<Packed>(OffsetOf(x, y));
  }
  // A position is one of them when each piece stands on an offset the pieces before it leave
  // open.
  std::uint64_t open = ~std::uint64_t{0};
  for (const Packed offset : offsets) {
    if ((open >> offset & 1) == 0) return 0;
    open = Without(open, offset);
  }
  const auto [king, queen, bishop, knight, rook] = offsets;
  const std::uint64_t forBishop = Without(ForQueen(king), queen);
  const std::uint64_t forRook = Without(Without(forBishop, bishop), knight);
  const std::uint64_t rooksBelow = forRook & ((std::uint64_t{1} << rook) - 1);
  return Blocks()[64 * king + queen] + CountBefore(forBishop, bishop, knight) +
         std::popcount(rooksBelow) + 1;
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
