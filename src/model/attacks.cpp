// The attack counts: each marking procedure adds 1 to every square its hidden piece attacks.
#include "model/attacks.h"

#include "model/board.h"
#include "model/moves.h"

namespace tessal::model {
namespace {

// Marks the squares one step away, for the king and the knight.
template <int N>
void MarkSteps(PieceKind piece, const Step (&steps)[N]) {
  const int x = HiddenPosition[HiddenX(piece)];
  const int y = HiddenPosition[HiddenY(piece)];
  if (!OnBoard(x, y)) return;
  for (const Step& step : steps) {
    if (OnBoard(x + step.dx, y + step.dy)) ++AttackCount[x + step.dx][y + step.dy];
  }
}

// Marks every square along each ray up to the board's edge. Rays pass through other pieces: the
// generator never puts one on another's line.
template <int N>
void MarkRays(PieceKind piece, const Step (&rays)[N]) {
  const int x = HiddenPosition[HiddenX(piece)];
  const int y = HiddenPosition[HiddenY(piece)];
  if (!OnBoard(x, y)) return;
  for (const Step& ray : rays) {
    for (int tx = x + ray.dx, ty = y + ray.dy; OnBoard(tx, ty); tx += ray.dx, ty += ray.dy) {
      ++AttackCount[tx][ty];
    }
  }
}

}  // namespace

void MarkKing() {
  MarkSteps(King, kKingSteps);
}
void MarkQueen() {
  MarkRays(Queen, kQueenRays);
}
void MarkBishop() {
  MarkRays(Bishop, kBishopRays);
}
void MarkKnight() {
  MarkSteps(Knight, kKnightSteps);
}
void MarkRook() {
  MarkRays(Rook, kRookRays);
}

void MarkAllPieces() {
  MarkKing();
  MarkQueen();
  MarkBishop();
  MarkKnight();
  MarkRook();
}

}  // namespace tessal::model
