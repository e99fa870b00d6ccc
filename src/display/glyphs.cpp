// The glyph set: vector digits, file letters, piece icons and the cell frame, drawn at the pen.
#include "display/glyphs.h"

namespace tessal::display {

void DrawDigit(int) {}
void DrawLetter(int) {}
void DrawPieceIcon(int) {}
void DrawCellFrame() {}

}  // namespace tessal::display
