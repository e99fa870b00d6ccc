// The caption of the puzzle on the board: its number in the window's title and on the page.
#include "play/caption.h"

#include <string>

#include "model/grade.h"
#include "model/puzzle_number.h"

namespace tessal::play {

platform::Caption PuzzleCaption(int number) {
  std::string shown = std::to_string(number);
  if (model::IsPuzzleNumber(number)) {
    shown += std::string(" (") + model::GradeName(model::GradeOfPuzzle(number)) + ")";
  }
  return platform::Caption{.puzzle = number,
                           .title = "Tessal generator \u2014 puzzle " + shown,
                           .label = "Puzzle " + shown};
}

}  // namespace tessal::play
