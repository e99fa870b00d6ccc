// The tracker: one open entry at a time, finished by a right verdict or by leaving the puzzle.
#include "record/tracker.h"

#include <algorithm>
#include <utility>

#include "model/daily_puzzle.h"
#include "platform/clock.h"

namespace tessal::record {

Tracker::Tracker(Keep keep, std::optional<model::Grade> askedGrade)
    : keep_(std::move(keep)), askedGrade_(askedGrade) {}

void Tracker::BoardShown(int puzzle, WallTime at) {
  // A new board ends the open puzzle as left, at the moment the new one appears, so that no entry
  // is overwritten unrecorded.
  if (open_) Finish(Ending::kLeft, at);
  PuzzleEntry entry;
  entry.puzzle = puzzle;
  entry.grade = model::GradeOfPuzzle(puzzle);
  // The asked grade belongs to the first board alone; later entries leave it unset.
  if (first_) entry.askedGrade = askedGrade_;
  first_ = false;
  entry.date = platform::LocalDateOf(at);
  entry.shownAt = std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
  // Judged by the local date the board was shown, so a puzzle finished after midnight still
  // belongs to the day it was opened.
  entry.daily = puzzle == model::DailyPuzzle(entry.date);
  open_ = entry;
  openedAt_ = at;
}

void Tracker::HintShown(int level) {
  if (!open_) return;
  ++open_->hints;
  open_->hintLevel = std::max(open_->hintLevel, level);
}

void Tracker::Revealed() {
  if (open_) open_->revealed = true;
}

void Tracker::WrongVerdict() {
  if (open_) ++open_->wrong;
}

void Tracker::RightVerdict(WallTime at) {
  if (open_) Finish(open_->revealed ? Ending::kRevealed : Ending::kSolved, at);
}

void Tracker::Left(WallTime at) {
  if (open_) Finish(Ending::kLeft, at);
}

// Callers must check that an entry is open, since the optional is dereferenced unconditionally.
void Tracker::Finish(Ending ending, WallTime at) {
  PuzzleEntry entry = *std::move(open_);
  // A moved-from optional still holds a value; without the reset, a later Left would record the
  // puzzle again.
  open_.reset();
  entry.ending = ending;
  // A clock set back during play gives 0 seconds, not a negative time.
  entry.seconds = std::max<std::int64_t>(
      0, std::chrono::duration_cast<std::chrono::seconds>(at - openedAt_).count());
  last_ = entry;
  if (keep_) keep_(entry);
}

std::string VerdictNote(const PuzzleEntry& entry) {
  std::string note = entry.ending == Ending::kRevealed ? "answer shown, solved in " : "solved in ";
  note += DurationText(entry.seconds);
  note += ", " + std::to_string(entry.hints) + (entry.hints == 1 ? " hint" : " hints");
  return note;
}

}  // namespace tessal::record
