// The caption of the puzzle on the board: its number in the window's title and on the page.
#pragma once

#include "platform/caption.h"

namespace tessal::play {

// The caption of puzzle `number`: the title "Tessal generator — puzzle N (grade)" and the page's
// line "Puzzle N (grade)", the grade being the solver's.
platform::Caption PuzzleCaption(int number);

}  // namespace tessal::play
