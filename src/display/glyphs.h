// The glyph set: vector digits, file letters, piece icons and the cell frame, drawn at the pen.
#pragma once

namespace tessal::display {

void DrawDigit(int digit);     // 0..8, within pen + (1, 1) to pen + (10, 10)
void DrawLetter(int file);     // 1..8 for A..H, within pen + (1, 1) to pen + (10, 10)
void DrawPieceIcon(int kind);  // 1..5, within pen + (0, 0) to pen + (13, 13)
void DrawCellFrame();          // clears pen + (0, 0)..(15, 15), outlines pen - (1, 1)..(16, 16)

}  // namespace tessal::display
