// The board view: the board with its labels and prompt, the piece panel, the entry boxes, the
// counts and the pieces on squares.
#pragma once

#include "display/geometry.h"

namespace tessal::display {

// Applies the display profile of the adapter class and draws the empty board, its labels and
// the prompt; where the display cannot show the profile's mode the program ends (platform/end.h)
// and nothing is drawn.
void SetUpBoard();
void DrawPiecePanel();
void ShowCounts();
void UpdateEntryBox(EntryBox box, int glyph);
void DrawPieceOnSquare(int x, int y, int kind);
// The panel icon of the piece drawn again over itself in the ink in force, without clearing its
// cell: the mark of the selected piece.
void HighlightPanelIcon(int piece);

}  // namespace tessal::display
