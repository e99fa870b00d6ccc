// Where the board view lies on the 320x200 picture, as the tests expect it: written from the
// board's geometry (grid lines every 17 pixels from (98, 42); the panel's cells 30 pixels apart),
// on its own, never taken from the program's headers.
#pragma once

namespace tessal::test::geometry {

struct Point {
  int x, y;
};

// An inclusive pixel box.
struct Box {
  int x1, y1, x2, y2;
  constexpr bool Contains(int px, int py) const {
    return px >= x1 && px <= x2 && py >= y1 && py <= y2;
  }
};

// The board: 9 vertical lines x = 98 + 17i and 9 horizontal ones y = 42 + 17j (i, j 0..8),
// the area (98, 42)-(234, 178) and the frame one pixel outside it, (97, 41)-(235, 179).
constexpr int GridLineX(int i) {
  return 98 + 17 * i;
}
constexpr int GridLineY(int j) {
  return 42 + 17 * j;
}
inline constexpr Box kBoardArea{98, 42, 234, 178};
inline constexpr Box kBoardFrame{97, 41, 235, 179};

// Square (x, y), file x and row y 1..8: its 16x16 interior inside the grid lines, and the
// pixel in its middle.
constexpr Box SquareInterior(int x, int y) {
  return {82 + 17 * x, 26 + 17 * y, 97 + 17 * x, 41 + 17 * y};
}
constexpr Point SquareMiddle(int x, int y) {
  return {90 + 17 * x, 34 + 17 * y};
}

// The pens of the glyphs: a count 3 pixels inside its square's interior (its 10x10 glyph from
// pen + 1), a piece icon 1 pixel inside it (its 14x14 glyph from the pen); the rank digit of row
// y left of the board on the row's count line, the file letter of file x below the board on
// the file's count column.
constexpr Point CountPen(int x, int y) {
  return {84 + 17 * x, 28 + 17 * y};
}
constexpr Point PiecePen(int x, int y) {
  return {83 + 17 * x, 27 + 17 * y};
}
constexpr Point RankLabelPen(int y) {
  return {83, 28 + 17 * y};
}
constexpr Point FileLabelPen(int x) {
  return {84 + 17 * x, 182};
}

// The panel cell of piece k (1..5), the King's on top: its outline, and the pixel in its middle.
constexpr Box PanelCellOutline(int k) {
  return {34, 11 + 30 * k, 51, 28 + 30 * k};
}
constexpr Point PanelCellMiddle(int k) {
  return {42, 20 + 30 * k};
}

}  // namespace tessal::test::geometry
