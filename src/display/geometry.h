// Where the board view lies on the 320x200 picture: the board, its squares, the piece panel and
// the entry boxes, and the pen of every glyph drawn in them. The one place these positions are
// written; the drawing and the mouse both go by it.
#pragma once

#include <optional>

#include "model/board.h"

namespace tessal::display {

// A pen position: the point a glyph is drawn from.
struct Pen {
  int x;
  int y;
  friend bool operator==(const Pen&, const Pen&) = default;
};

// An inclusive pixel box.
struct PixelBox {
  int x1, y1, x2, y2;
  constexpr bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// The board area runs from grid line to grid line, 8 squares of 17 pixels: (98, 42)-(234, 178),
// the board origin (3, 21) + (95, 21) to + (231, 157).
inline constexpr int kSquarePitch = 17;
inline constexpr PixelBox kBoardArea{98, 42, 98 + 8 * kSquarePitch, 42 + 8 * kSquarePitch};
// The frame, one pixel outside the board area.
inline constexpr PixelBox kBoardFrame{kBoardArea.x1 - 1, kBoardArea.y1 - 1, kBoardArea.x2 + 1,
                                      kBoardArea.y2 + 1};

// The 16x16 interior of square (x, y), file x and row y 1..8, inside its grid lines.
constexpr PixelBox SquareInterior(int x, int y) {
  const int left = kBoardArea.x1 + kSquarePitch * (x - 1) + 1;
  const int top = kBoardArea.y1 + kSquarePitch * (y - 1) + 1;
  return {left, top, left + 15, top + 15};
}

// A count or label sits 3 pixels inside the square's interior (its 10x10 glyph from pen + 1), a
// piece icon 1 pixel inside it (its 14x14 glyph from the pen).
constexpr Pen CountPen(int x, int y) {
  return {SquareInterior(x, y).x1 + 2, SquareInterior(x, y).y1 + 2};
}
constexpr Pen PiecePen(int x, int y) {
  return {SquareInterior(x, y).x1 + 1, SquareInterior(x, y).y1 + 1};
}
// The rank digit left of row y shares the row's count pen y; the file letter below file x
// shares the file's count pen x.
constexpr Pen RankLabelPen(int y) {
  return {83, CountPen(1, y).y};
}
constexpr Pen FileLabelPen(int x) {
  return {CountPen(x, 1).x, 182};
}

// The panel cell of piece k (1..5), 30 pixels apart, the King's on top: its cell frame's pen,
// the outline one pixel around the frame's 16x16 block, and the icon one pixel inside the block.
constexpr Pen PanelCellPen(int piece) {
  return {35, 12 + 30 * piece};
}
constexpr PixelBox PanelCellOutline(int piece) {
  const Pen pen = PanelCellPen(piece);
  return {pen.x - 1, pen.y - 1, pen.x + 16, pen.y + 16};
}
constexpr Pen PanelIconPen(int piece) {
  return {PanelCellPen(piece).x + 1, PanelCellPen(piece).y + 1};
}

// The two entry boxes right of the board, either side of its middle line, and the pen of the
// letter or digit 2 pixels further in, so that it has 3 pixels of black on every side.
enum class EntryBox { kFileBox, kRankBox };
inline constexpr EntryBox FileBox = EntryBox::kFileBox;
inline constexpr EntryBox RankBox = EntryBox::kRankBox;

constexpr Pen EntryBoxPen(EntryBox box) {
  return {269, box == FileBox ? 87 : 117};
}
constexpr Pen EntryGlyphPen(EntryBox box) {
  return {EntryBoxPen(box).x + 2, EntryBoxPen(box).y + 2};
}

// A board square: file x and row y, 1..8 each.
struct Square {
  int x;
  int y;
  friend bool operator==(const Square&, const Square&) = default;
};

// The square whose 16x16 interior holds picture pixel (px, py); none on a grid line, the frame
// or off the board.
constexpr std::optional<Square> SquareAt(int px, int py) {
  if (!kBoardArea.Contains(px, py)) return std::nullopt;
  const int dx = px - kBoardArea.x1;
  const int dy = py - kBoardArea.y1;
  if (dx % kSquarePitch == 0 || dy % kSquarePitch == 0) return std::nullopt;
  return Square{dx / kSquarePitch + 1, dy / kSquarePitch + 1};
}

// The piece (1..5) whose panel cell, its outline included, holds picture pixel (px, py); else 0.
constexpr int PanelPieceAt(int px, int py) {
  for (int piece = model::King; piece <= model::kPieceCount; ++piece) {
    if (PanelCellOutline(piece).Contains(px, py)) return piece;
  }
  return 0;
}

}  // namespace tessal::display
