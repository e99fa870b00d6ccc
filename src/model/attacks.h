// The attack counts: each marking procedure adds 1 to every square its hidden piece attacks.
#pragma once

namespace tessal::model {

void MarkKing();
void MarkQueen();
void MarkBishop();
void MarkKnight();
void MarkRook();

// The five in PieceKind order, as once per puzzle on a cleared AttackCount: afterwards each
// board cell holds how many hidden pieces attack it.
void MarkAllPieces();

}  // namespace tessal::model
