// The puzzle driver: one puzzle from its generation to the correct guess.
#pragma once

#include <cstdint>
#include <string_view>

#include "play/stages.h"

namespace tessal::play {

// The piece being entered (PieceKind), shared by the key stages and the placement.
extern std::int16_t SelectedPiece;

// One piece's entries in the current attempt: 0 = not entered; file 1..8 (A..H), rank 1..8 as
// typed (the row is 9 - rank).
struct GuessEntry {
  std::int16_t file;
  std::int16_t rank;
};

inline constexpr std::string_view kCorrectVerdict = "   C o n g r a t u l a t i o n  ! ! !   ";
inline constexpr std::string_view kWrongVerdict = " I n a c c u r a c y   a d m i t t e d .";
inline constexpr int kVerdictRow = 4;

// Plays one puzzle; returns after a correct guess, with AttackCount all 0 again, or as soon as
// the program has ended (Esc at a key stage ends it; platform/end.h), leaving all as it stands.
void PlayPuzzle();

// Makes the next puzzle puzzle `number` (a puzzle number; 0 for none): its generation runs as
// always, drawing the same random numbers and building the same table, and then HiddenPosition
// is set to that puzzle instead of the position drawn. Everything else of the puzzle, and every
// puzzle after it, is as it would have been. The next PlayPuzzle uses the choice up.
void ChooseNextPuzzle(int number);

// The number of the puzzle being played (model/puzzle_number.h); 0 before the first.
int CurrentPuzzle();

// Draws the five hidden pieces on their squares in the panel's ink, then sets the entries' ink.
void RevealPosition();

// Whether the hidden pieces are drawn on the board now: from RevealPosition until the board is
// drawn again (the next attempt or puzzle). For the page's screen-reader view.
bool AnswerShown();

// The stage the driver waits in, or waited in last (kPiece before the first puzzle): what a
// click means is asked of it.
Stage WaitingStage();

// How many times a board with its counts has been shown: once more at the start of every puzzle
// and after every wrong verdict, when the entries are cleared. The port's hints and marks, which
// belong to one board, start again when it grows. 0 before the first puzzle.
int BoardsShown();

// The entries of piece k (1..5) in the current attempt, for inspection.
GuessEntry GuessOf(int piece);

void ResetPlayState();

}  // namespace tessal::play
