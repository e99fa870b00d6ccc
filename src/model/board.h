// The board model: coordinates, square codes, attack counts, the hidden position, piece kinds.
#pragma once

#include <cstdint>

namespace tessal::model {

// Files x = 1..8 (letters A..H) from left to right; rows y = 1..8 from top to bottom. The rank
// digit shown beside row y, and typed for it, is 9 - y. Tables are 9x9 and indexed [x][y], so
// that 1..8 are used directly and index 0 stays unused.
inline constexpr int kBoardSize = 8;

constexpr int RankOfRow(int y) {
  return 9 - y;
}
constexpr int RowOfRank(int rank) {
  return 9 - rank;
}

// The five hidden pieces, numbered the same everywhere: keys, panel, generation, marking, judging.
enum PieceKind : std::int16_t { King = 1, Queen = 2, Bishop = 3, Knight = 4, Rook = 5 };
inline constexpr int kPieceCount = 5;
// The size of a table with an entry for each piece, indexed by PieceKind (index 0 unused).
inline constexpr int kPieceSlots = kPieceCount + 1;

// 100 + 8(x - 1) + y for the 64 squares: 101..164, file by file.
extern std::int16_t SquareCode[9][9];
// How many hidden pieces attack each square, 0..5.
extern std::int16_t AttackCount[9][9];
// x1, y1, ..., x5, y5: the hidden square of each piece in PieceKind order.
extern std::int16_t HiddenPosition[10];

constexpr int HiddenX(int piece) {
  return 2 * (piece - 1);
}
constexpr int HiddenY(int piece) {
  return 2 * (piece - 1) + 1;
}

// Fills SquareCode: a counter from 100, increased before each store, x outer, y inner.
void BuildSquareCodes();
// Sets the 64 board cells of AttackCount to 0, x outer, y inner.
void ClearAttackCounts();
// Every entry of the three tables 0, as at program start.
void ResetBoardModel();

}  // namespace tessal::model
