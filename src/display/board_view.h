// The board view: the board with its labels and prompt, the piece panel, the entry boxes, the
// counts and the pieces on squares.
#pragma once

namespace tessal::display {

enum class EntryBox { FileBox, RankBox };
inline constexpr EntryBox FileBox = EntryBox::FileBox;
inline constexpr EntryBox RankBox = EntryBox::RankBox;

void SetUpBoard();
void DrawPiecePanel();
void ShowCounts();
void UpdateEntryBox(EntryBox box, int glyph);
void DrawPieceOnSquare(int x, int y, int kind);

}  // namespace tessal::display
