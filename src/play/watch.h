// What the puzzle driver lets the surroundings know as it happens, for the port's record of play.
// A watcher only looks: the driver's keys, draws and verdicts are the same with or without one.
#pragma once

namespace tessal::play {

enum class PuzzleEvent {
  kBoardShown,   // a new puzzle's board and counts are drawn, before its first key is read
  kRevealed,     // Enter drew the hidden pieces
  kJudgedWrong,  // the five pieces were judged wrong, the message is about to be shown
  kJudgedRight,  // the five pieces were judged right, the message is about to be shown
};

// Called with each event and the number of the puzzle on the board (CurrentPuzzle).
using PuzzleWatcher = void (*)(PuzzleEvent event, int puzzle);

// Puts a watcher in place; nullptr watches nothing.
void WatchPuzzles(PuzzleWatcher watcher);

// Tells the watcher, if there is one. Called by the driver only.
void TellWatcher(PuzzleEvent event, int puzzle);

}  // namespace tessal::play
