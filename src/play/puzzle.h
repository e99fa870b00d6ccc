// The puzzle driver: one puzzle from its generation to the correct guess.
#pragma once

#include <cstdint>

namespace tessal::play {

// The piece being entered (PieceKind), shared by the key stages and the placement.
extern std::int16_t SelectedPiece;

// Plays one puzzle; returns only after a correct guess, with AttackCount all 0 again. Esc at a
// key stage ends the program from inside.
void PlayPuzzle();

// Draws the five hidden pieces on their squares in ink 2, then sets ink 10.
void RevealPosition();

void ResetPlayState();

}  // namespace tessal::play
