// The names the program writes for the pieces and the squares.
#include "model/names.h"

#include "model/board.h"
#include "model/solver.h"

namespace tessal::model {

std::string SquareName(int square) {
  // Files count from 1, so file 1 gives 'a' + 1 - 1 = 'a'; the casts are needed because braces
  // refuse to narrow int to char.
  return {static_cast<char>('a' + FileOfSquare(square) - 1),
          static_cast<char>('0' + RankOfRow(RowOfSquare(square)))};
}

const char* PieceName(int piece) {
  // The empty entry 0 lets pieces 1 to 5 index directly; nothing checks the range.
  static constexpr const char* kNames[kPieceCount + 1] = {"",       "king",   "queen",
                                                          "bishop", "knight", "rook"};
  return kNames[piece];
}

const char* PieceTitle(int piece) {
  // Must keep the order of kNames.
  static constexpr const char* kTitles[kPieceCount + 1] = {"",       "King",   "Queen",
                                                           "Bishop", "Knight", "Rook"};
  return kTitles[piece];
}

}  // namespace tessal::model
