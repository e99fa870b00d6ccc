// The names the program writes for the pieces and the squares.
#pragma once

#include <string>

namespace tessal::model {

// The lower-case name of a square in reading order (model/solver.h): "a8" for index 0, "h1" for
// 63.
std::string SquareName(int square);

// "king", "queen", "bishop", "knight", "rook" for the pieces 1 to 5 in PieceKind order.
const char* PieceName(int piece);
// "King", "Queen", "Bishop", "Knight", "Rook".
const char* PieceTitle(int piece);

}  // namespace tessal::model
