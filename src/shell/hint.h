// The hints of the port's F2 key: the solver's next step for the puzzle on the board, shown as a
// text panel over the picture.
#pragma once

#include <string>
#include <vector>

namespace tessal::shell {

// The panel of the next hint for the puzzle on the board (code page 437 lines, 40 columns, at
// most 25), worked out from the counts the board shows. Each call gives the next step of the
// solver's chain not yet shown for this puzzle, then the pieces it found; it enters nothing.
std::vector<std::string> HintLines();

// The level of the hint HintLines gave last: n for the n-th step of the chain, one more than the
// steps for the pieces found; 0 when it gave none (no puzzle on the board).
int LastHintLevel();

// A heading and a text in a frame of box lines, the text wrapped to the frame: at most 40
// columns and 25 lines, UTF-8 in, code page 437 out.
std::vector<std::string> FramedPanel(const std::string& heading, const std::string& text);

// No hint shown yet (program start).
void ResetHints();

}  // namespace tessal::shell
