// Puzzle numbers: every position the generator can hide has a number, 1 to 48,000, for ever.
#pragma once

#include <array>
#include <cstdint>

namespace tessal::model {

// How many positions there are: 400 sets of five squares, each with the five pieces in any order.
inline constexpr int kPuzzleCount = 48000;

// A position as HiddenPosition holds it: x1, y1, ..., x5, y5, the square of each piece in
// PieceKind order (file x 1..8, row y 1..8 from the top).
using PuzzlePosition = std::array<std::int16_t, 10>;

// Whether a number names a puzzle: 1 to kPuzzleCount.
constexpr bool IsPuzzleNumber(long long number) {
  return number >= 1 && number <= kPuzzleCount;
}

// The positions are numbered in increasing order of the tuple (square code of the King, of the
// Queen, of the Bishop, of the Knight, of the Rook), compared element by element, with the
// square code 100 + 8(x - 1) + y of SquareCode. Puzzle 1 is King A8, Queen B5, Bishop C2,
// Knight E7, Rook F4; puzzle 48,000 is King H1, Queen G4, Bishop F7, Knight D2, Rook C5.

// A position packed as the table keeps it: the code offsets (square code - 101) of the five
// pieces, 6 bits each, the King's highest, so that packed values compare as the tuples of square
// codes do.
using PackedPuzzle = std::uint32_t;
using PuzzleTable = std::array<PackedPuzzle, kPuzzleCount>;

// Writes every position into the table in number order, entry n - 1 puzzle n. The look-ups below
// need no such table: they count the positions before one, by blocks of the King's and Queen's
// squares whose sizes are counted on first use (8 KB, a fraction of a millisecond).
void ListPuzzles(PuzzleTable& table);

// The position of puzzle `number`, which must be a puzzle number.
PuzzlePosition PositionOfPuzzle(int number);

// The number of a position; 0 when it is none the generator can hide (a square off the board,
// or two pieces whose square codes differ by a forbidden gap).
int PuzzleOfPosition(const PuzzlePosition& position);

// The number of the position HiddenPosition holds (0 when it holds none).
int HiddenPuzzle();

// Sets HiddenPosition to the position of puzzle `number`, which must be a puzzle number.
void SetHiddenPuzzle(int number);

}  // namespace tessal::model
