// The tracker: follows the puzzle on the board through the game's events and makes its entry of
// the record when the puzzle is over (a right verdict, or leaving it). It is told the moment of
// each event; it keeps no clock of its own.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "record/entry.h"

namespace tessal::record {

using WallTime = std::chrono::system_clock::time_point;

class Tracker {
 public:
  // Handed each finished entry, once, in the order the puzzles ended.
  using Keep = std::function<void(const PuzzleEntry&)>;

  // `askedGrade`: the grade the player asked the first puzzle to have (--grade), noted on it.
  explicit Tracker(Keep keep, std::optional<model::Grade> askedGrade = std::nullopt);

  // A new puzzle's board is shown: the puzzle before it, if still open, was left.
  void BoardShown(int puzzle, WallTime at);
  // A hint of this level was shown for the puzzle on the board.
  void HintShown(int level);
  void Revealed();
  void WrongVerdict();
  // The right verdict: the entry is finished (solved, or revealed when the answer was shown).
  void RightVerdict(WallTime at);
  // The program ends: the puzzle on the board, if open, was left unsolved.
  void Left(WallTime at);

  // Whether a puzzle is on the board and not finished.
  bool Open() const { return open_.has_value(); }
  // The entry finished last; none before the first.
  const std::optional<PuzzleEntry>& LastFinished() const { return last_; }

 private:
  void Finish(Ending ending, WallTime at);

  Keep keep_;
  std::optional<model::Grade> askedGrade_;
  bool first_ = true;
  std::optional<PuzzleEntry> open_;
  WallTime openedAt_{};
  std::optional<PuzzleEntry> last_;
};

// What the window's title adds after a right verdict: "solved in 2:41, 1 hint".
std::string VerdictNote(const PuzzleEntry& entry);

}  // namespace tessal::record
