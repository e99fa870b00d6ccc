// The layout of a sheet: puzzle pages with a grid of boards, then the solution pages.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "print/document.h"
#include "print/sheet.h"

namespace tessal::print {

// The advance width in points of a text in the sheet's font at `size` points.
using TextWidth = std::function<double(const std::string& utf8, double size, bool bold)>;

Document LayOut(const SheetRequest& request, const TextWidth& width);

// The rectangles that make up a piece's picture: its filled boxes and points.
std::vector<Cell> IconCells(int piece);

// The rules, at the foot of each page of puzzles.
extern const char kRules[];

// The heading of a puzzle, on its board and on its solution, with its grade:
// "Puzzle 35165 (expert)".
std::string PuzzleHeading(int puzzle);

// "King d1, Queen h3, Bishop c2, Knight e7, Rook f4" for a puzzle.
std::string WrittenSolution(int puzzle);

}  // namespace tessal::print
