// The board view: the board with its labels and prompt, the piece panel, the entry boxes, the
// counts and the pieces on squares.
#include "display/board_view.h"

#include "display/profile.h"

namespace tessal::display {

void SetUpBoard() {
  ApplyDisplayProfile();
}
void DrawPiecePanel() {}
void ShowCounts() {}
void UpdateEntryBox(EntryBox, int) {}
void DrawPieceOnSquare(int, int, int) {}

}  // namespace tessal::display
