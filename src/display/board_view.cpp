// The board view: the board with its labels and prompt, the piece panel, the entry boxes, the
// counts and the pieces on squares.
#include "display/board_view.h"

#include "display/glyphs.h"
#include "display/profile.h"
#include "model/board.h"
#include "platform/screen.h"

namespace tessal::display {
namespace {

constexpr char kPrompt[] = "Select piece (1-5) and place (A-H, 1-8).";
constexpr int kPromptRow = 2;

// The board area runs from grid line to grid line, 8 squares of 17 pixels: (98, 42)-(234, 178),
// origin + (95, 21) to origin + (231, 157).
constexpr int kPitch = 17;
constexpr int kBoardLeft = 98;
constexpr int kBoardTop = 42;
constexpr int kBoardRight = kBoardLeft + 8 * kPitch;
constexpr int kBoardBottom = kBoardTop + 8 * kPitch;

// Pens of the glyphs in and beside square (x, y): a count or label sits 3 pixels inside the
// square's 16x16 interior, a piece icon 1 pixel inside it.
constexpr int CountPenX(int x) {
  return 84 + kPitch * x;
}
constexpr int CountPenY(int y) {
  return 28 + kPitch * y;
}
constexpr int kRankLabelPenX = 83;
constexpr int kFileLabelPenY = 182;
constexpr int PiecePenX(int x) {
  return 83 + kPitch * x;
}
constexpr int PiecePenY(int y) {
  return 27 + kPitch * y;
}

// The panel cell of piece k at (35, 12 + 30k), its icon one pixel further in.
constexpr int kPanelPenX = 35;
constexpr int PanelPenY(int kind) {
  return 12 + 30 * kind;
}

// Entry box pens, and the glyph 2 pixels further right and down in the box.
constexpr int kEntryPenX = 269;
constexpr int EntryPenY(EntryBox box) {
  return box == FileBox ? 87 : 117;
}
constexpr int kEntryGlyphOffset = 2;

void SetPen(int x, int y) {
  PenX = static_cast<std::int16_t>(x);
  PenY = static_cast<std::int16_t>(y);
}

void DrawGrid(int colour) {
  for (int i = 0; i <= 8; ++i) {
    const int x = kBoardLeft + kPitch * i;
    platform::DrawLine(x, kBoardTop, x, kBoardBottom, colour);
  }
  for (int j = 0; j <= 8; ++j) {
    const int y = kBoardTop + kPitch * j;
    platform::DrawLine(kBoardLeft, y, kBoardRight, y, colour);
  }
}

void DrawFrame() {
  platform::DrawBox(kBoardLeft - 1, kBoardTop - 1, kBoardRight + 1, kBoardBottom + 1, FrameColour);
}

// The board area filled, the squares with x + y even laid in CheckerColour two at a time
// (each box from one grid crossing to the diagonally next, lines included), then the grid over
// their edges.
void DrawFilledBoard() {
  platform::FillBox(kBoardLeft, kBoardTop, kBoardRight, kBoardBottom, BoardFill);
  for (int y0 = kBoardTop + 6 * kPitch; y0 >= kBoardTop; y0 -= 2 * kPitch) {
    for (int x0 = kBoardLeft + 6 * kPitch; x0 >= kBoardLeft; x0 -= 2 * kPitch) {
      platform::FillBox(x0, y0, x0 + kPitch, y0 + kPitch, CheckerColour);
      platform::FillBox(x0 + kPitch, y0 + kPitch, x0 + 2 * kPitch, y0 + 2 * kPitch, CheckerColour);
    }
  }
  DrawGrid(GridColour);
  DrawFrame();
}

// Lines only, on the background: with the frame next to the outline the edge is two pixels.
void DrawOutlineBoard() {
  platform::DrawBox(kBoardLeft, kBoardTop, kBoardRight, kBoardBottom, CheckerColour);
  DrawGrid(CheckerColour);
  DrawFrame();
}

}  // namespace

void SetUpBoard() {
  ApplyDisplayProfile();
  if (ActiveProfile().boardStyle == BoardStyle::Filled) {
    DrawFilledBoard();
  } else {
    DrawOutlineBoard();
  }
  ChooseInk(8);
  for (int y = 1; y <= 8; ++y) {
    SetPen(kRankLabelPenX, CountPenY(y));
    DrawDigit(model::RankOfRow(y));
  }
  for (int x = 1; x <= 8; ++x) {
    SetPen(CountPenX(x), kFileLabelPenY);
    DrawLetter(x);
  }
  platform::LocateCursor(kPromptRow);
  platform::PrintLine(kPrompt);
  ChooseInk(2);
}

void DrawPiecePanel() {
  for (int kind = model::King; kind <= model::Rook; ++kind) {
    SetPen(kPanelPenX, PanelPenY(kind));
    DrawCellFrame();
    SetPen(kPanelPenX + 1, PanelPenY(kind) + 1);
    DrawPieceIcon(kind);
  }
  for (EntryBox box : {FileBox, RankBox}) {
    SetPen(kEntryPenX, EntryPenY(box));
    DrawCellFrame();
  }
}

void ShowCounts() {
  for (int y = 1; y <= 8; ++y) {
    for (int x = 1; x <= 8; ++x) {
      SetPen(CountPenX(x), CountPenY(y));
      DrawDigit(model::AttackCount[x][y]);
    }
    platform::PrintLine("");
  }
}

void UpdateEntryBox(EntryBox box, int glyph) {
  SetPen(kEntryPenX, EntryPenY(box));
  DrawCellFrame();
  SetPen(kEntryPenX + kEntryGlyphOffset, EntryPenY(box) + kEntryGlyphOffset);
  if (box == FileBox) {
    DrawLetter(glyph);
  } else {
    DrawDigit(glyph);
  }
}

void DrawPieceOnSquare(int x, int y, int kind) {
  SetPen(PiecePenX(x), PiecePenY(y));
  platform::FillBox(PenX - 1, PenY - 1, PenX + 14, PenY + 14, 0);
  DrawPieceIcon(kind);
}

}  // namespace tessal::display
