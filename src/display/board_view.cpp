// The board view: the board with its labels and prompt, the piece panel, the entry boxes, the
// counts and the pieces on squares.
#include "display/board_view.h"

#include "display/glyphs.h"
#include "display/profile.h"
#include "model/board.h"
#include "platform/end.h"
#include "platform/screen.h"

namespace tessal::display {
namespace {

constexpr char kPrompt[] = "Select piece (1-5) and place (A-H, 1-8).";
constexpr int kPromptRow = 2;

constexpr PixelBox kArea = kBoardArea;
constexpr int kPitch = kSquarePitch;

void DrawGrid(int colour) {
  for (int i = 0; i <= 8; ++i) {
    const int x = kArea.x1 + kPitch * i;
    platform::DrawLine(x, kArea.y1, x, kArea.y2, colour);
  }
  for (int j = 0; j <= 8; ++j) {
    const int y = kArea.y1 + kPitch * j;
    platform::DrawLine(kArea.x1, y, kArea.x2, y, colour);
  }
}

void DrawFrame() {
  platform::DrawBox(kBoardFrame.x1, kBoardFrame.y1, kBoardFrame.x2, kBoardFrame.y2, FrameColour);
}

// The board area filled, the squares with x + y even laid in CheckerColour two at a time
// (each box from one grid crossing to the diagonally next, lines included), then the grid over
// their edges.
void DrawFilledBoard() {
  platform::FillBox(kArea.x1, kArea.y1, kArea.x2, kArea.y2, BoardFill);
  for (int y0 = kArea.y1 + 6 * kPitch; y0 >= kArea.y1; y0 -= 2 * kPitch) {
    for (int x0 = kArea.x1 + 6 * kPitch; x0 >= kArea.x1; x0 -= 2 * kPitch) {
      platform::FillBox(x0, y0, x0 + kPitch, y0 + kPitch, CheckerColour);
      platform::FillBox(x0 + kPitch, y0 + kPitch, x0 + 2 * kPitch, y0 + 2 * kPitch, CheckerColour);
    }
  }
  DrawGrid(GridColour);
  DrawFrame();
}

// Lines only, on the background: with the frame next to the outline the edge is two pixels.
void DrawOutlineBoard() {
  platform::DrawBox(kArea.x1, kArea.y1, kArea.x2, kArea.y2, CheckerColour);
  DrawGrid(CheckerColour);
  DrawFrame();
}

}  // namespace

void SetUpBoard() {
  ApplyDisplayProfile();
  if (platform::ProgramEnded()) return;
  if (ActiveProfile().boardStyle == BoardStyle::kFilled) {
    DrawFilledBoard();
  } else {
    DrawOutlineBoard();
  }
  ChooseInk(kLabelInk);
  for (int y = 1; y <= 8; ++y) {
    MovePen(RankLabelPen(y));
    DrawDigit(model::RankOfRow(y));
  }
  for (int x = 1; x <= 8; ++x) {
    MovePen(FileLabelPen(x));
    DrawLetter(x);
  }
  platform::LocateCursor(kPromptRow);
  platform::PrintLine(kPrompt);
  ChooseInk(kPanelInk);
}

void DrawPiecePanel() {
  for (int kind = model::King; kind <= model::Rook; ++kind) {
    MovePen(PanelCellPen(kind));
    DrawCellFrame();
    MovePen(PanelIconPen(kind));
    DrawPieceIcon(kind);
  }
  for (EntryBox box : {FileBox, RankBox}) {
    MovePen(EntryBoxPen(box));
    DrawCellFrame();
  }
}

void ShowCounts() {
  for (int y = 1; y <= 8; ++y) {
    for (int x = 1; x <= 8; ++x) {
      MovePen(CountPen(x, y));
      DrawDigit(model::AttackCount[x][y]);
    }
    platform::PrintLine("");
  }
}

void UpdateEntryBox(EntryBox box, int glyph) {
  MovePen(EntryBoxPen(box));
  DrawCellFrame();
  MovePen(EntryGlyphPen(box));
  if (box == FileBox) {
    DrawLetter(glyph);
  } else {
    DrawDigit(glyph);
  }
}

void DrawPieceOnSquare(int x, int y, int kind) {
  MovePen(PiecePen(x, y));
  const PixelBox interior = SquareInterior(x, y);
  platform::FillBox(interior.x1, interior.y1, interior.x2, interior.y2, 0);
  DrawPieceIcon(kind);
}

void HighlightPanelIcon(int piece) {
  MovePen(PanelIconPen(piece));
  DrawPieceIcon(piece);
}

}  // namespace tessal::display
