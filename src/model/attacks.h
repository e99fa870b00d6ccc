// The attack counts: each marking procedure adds 1 to every square its hidden piece attacks.
#pragma once

namespace tessal::model {

void MarkKing();
void MarkQueen();
void MarkBishop();
void MarkKnight();
void MarkRook();

}  // namespace tessal::model
