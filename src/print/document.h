// The pages of a sheet as a list of drawing items in points, shared by the PDF, PNG and SVG
// writers so that all three show the same.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace tessal::print {

// Points (1/72 inch) from the page's top left corner, y downwards.
struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  double grey = -1;      // fill: 0 black .. 1 white; below 0 no fill
  double lineWidth = 0;  // outline in black; 0 none
};

enum class Anchor { kStart, kMiddle, kEnd };

// One line of text; y is its baseline.
struct Text {
  double x = 0, y = 0;
  double size = 0;
  bool bold = false;
  Anchor anchor = Anchor::kStart;
  std::string utf8;
};

// A piece's picture from the game's glyph set (14 x 14 cells of filled boxes and points), in
// black, its top left corner at x, y and `size` points wide and high.
struct PieceIcon {
  double x = 0, y = 0, size = 0;
  int piece = 0;  // PieceKind
};

using Item = std::variant<Box, Text, PieceIcon>;

struct Page {
  std::vector<Item> items;  // in drawing order, which is also reading order
};

struct Document {
  double width = 0, height = 0;  // every page's size
  std::vector<Page> pages;
};

inline constexpr char kFontFamily[] = "DejaVu Sans";

// In an SVG or PNG the pages stand one under another, with a grey band this many points high
// between them.
inline constexpr double kPageGap = 12;

// The height in points of the pages stacked so.
inline double StackedHeight(const Document& document) {
  const double pages = static_cast<double>(document.pages.size());
  return pages * document.height + (pages - 1) * kPageGap;
}

// A rectangle in glyph cells 0..13, corners included: a part of a piece's picture (IconCells,
// print/layout.h).
struct Cell {
  int x1, y1, x2, y2;
};

}  // namespace tessal::print
