// The player's own marks: squares ruled out, crossed in the corners over the picture at
// presentation. They never reach the game, and belong to one board: a new puzzle, or the same
// puzzle after a wrong verdict, starts with none.
#pragma once

#include <string>
#include <vector>

#include "platform/overlay.h"

namespace tessal::shell {

// Marks the square (index as model::SquareIndex) or takes its mark away.
void ToggleMark(int square);
// The squares marked on the board shown now, ascending.
std::vector<int> MarkedSquares();

// Draws the marks of the board shown (the overlay's marks painter).
void PaintMarks(platform::OverlayPicture& picture);

// The panel of the marking key (F3): it asks for the square's file letter and then its rank
// digit, and marks or unmarks that square; any other key, or a click, lets it go unmarked.
platform::Panel MarkPanel();

// A right click or long press at picture pixel (x, y): marks or unmarks the square there.
void MarkAt(int x, int y);

// No marks (program start).
void ResetMarks();

}  // namespace tessal::shell
