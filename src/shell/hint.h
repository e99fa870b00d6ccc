// The hints of the port's F2 key: for the board shown and the player's entries, the next level
// of the next hint, in a band above the board with its marks on the squares.
#pragma once

#include <string>
#include <vector>

#include "model/hint_words.h"
#include "platform/overlay.h"

namespace tessal::shell {

// What the next press of F2 shows, worked out from the counts the board shows and the pieces
// the player has entered, never from the hidden position. Each hint comes in two levels, a
// nudge and then its fact; a piece entered where the chain places it is skipped, and a piece
// entered on a square the counts rule out gets its reason first. A new board (a new puzzle, the
// same puzzle after a wrong verdict, other counts) starts the hints again.
struct HintShown {
  std::string text;  // UTF-8, as it stands in the band
  std::vector<model::HintMark> marks;
};
HintShown NextHint();

// The panel of the next hint: the band above the board and the marks (F2).
platform::Panel HintPanel();

// The level of the hint NextHint gave last: n when it spoke of the n-th step of the chain (its
// nudge, its fact, or a square it rules out for a piece typed there), one more than the steps for
// the pieces found; 0 when it gave none (no puzzle on the board).
int LastHintLevel();

// No hint shown yet (program start).
void ResetHints();

}  // namespace tessal::shell
