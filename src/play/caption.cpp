// The caption of the puzzle on the board: its number in the window's title and on the page.
#include "play/caption.h"

#include <string>

namespace tessal::play {

platform::Caption PuzzleCaption(int number) {
  const std::string shown = std::to_string(number);
  return platform::Caption{.puzzle = number,
                           .title = "Tessal generator \u2014 puzzle " + shown,
                           .label = "Puzzle " + shown};
}

}  // namespace tessal::play
