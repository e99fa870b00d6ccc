// The layout of a sheet: puzzle pages with a grid of boards, then the solution pages.
#include "print/layout.h"

// GCC 12 takes the members of a Text moved into a std::variant for uninitialized (a known false
// positive of its flow analysis through variant's storage).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <algorithm>
#include <array>
#include <iterator>

#include "display/glyphs.h"
#include "model/attacks.h"
#include "model/board.h"
#include "model/puzzle_number.h"
#include "model/solver.h"

namespace tessal::print {

const char kRulesLine[] =
    "Find the King, Queen, Bishop, Knight and Rook: none attacks another; each number counts the "
    "pieces attacking its square.";

namespace {

constexpr double kMillimetre = 72.0 / 25.4;
constexpr double kMargin = 15 * kMillimetre;  // within what every printer prints
constexpr double kGutter = 18;
constexpr double kLightSquare = 1.0;
constexpr double kDarkSquare = 0.8;
constexpr int kSolutionColumns = 2;
constexpr int kSolutionRows = 4;

struct Size {
  double width, height;
};

Size PaperSize(Paper paper) {
  if (paper == Paper::kLetter) return {8.5 * 72, 11 * 72};
  return {210 * kMillimetre, 297 * kMillimetre};
}

struct Grid {
  int columns, rows;
};

Grid PuzzleGrid(int perPage) {
  switch (perPage) {
    case 1:
      return {1, 1};
    case 2:
      return {1, 2};
    case 4:
      return {2, 2};
    default:
      return {2, 3};
  }
}

struct Rect {
  double x, y, w, h;
};

// The cells of a grid within the area, row by row.
Rect CellOf(const Rect& area, Grid grid, int index) {
  const double w = (area.w - (grid.columns - 1) * kGutter) / grid.columns;
  const double h = (area.h - (grid.rows - 1) * kGutter) / grid.rows;
  const int column = index % grid.columns;
  const int row = index / grid.columns;
  return {area.x + column * (w + kGutter), area.y + row * (h + kGutter), w, h};
}

// Board squares: file x 1..8 from the left, row y 1..8 from the top (rank 9 - y). A1 is dark.
double SquareGrey(int x, int y) {
  const int rank = model::RankOfRow(y);
  return (x + rank) % 2 == 0 ? kDarkSquare : kLightSquare;
}

char FileLetter(int x) {
  return static_cast<char>('a' + x - 1);
}

// The attack counts of a puzzle, by the game's own marking, [x][y]. The marking works on the
// game's tables, so what they held is put back: the game's puzzle and counts are as they were.
std::array<std::array<int, 9>, 9> CountsOf(int puzzle) {
  std::int16_t hidden[std::size(model::HiddenPosition)];
  std::int16_t marks[9][9];
  std::copy(std::begin(model::HiddenPosition), std::end(model::HiddenPosition), hidden);
  std::copy(&model::AttackCount[0][0], &model::AttackCount[0][0] + 81, &marks[0][0]);

  model::SetHiddenPuzzle(puzzle);
  model::ClearAttackCounts();
  model::MarkAllPieces();
  std::array<std::array<int, 9>, 9> counts{};
  for (int x = 1; x <= model::kBoardSize; ++x) {
    for (int y = 1; y <= model::kBoardSize; ++y) counts[x][y] = model::AttackCount[x][y];
  }

  std::copy(std::begin(hidden), std::end(hidden), model::HiddenPosition);
  std::copy(&marks[0][0], &marks[0][0] + 81, &model::AttackCount[0][0]);
  return counts;
}

// The 64 squares shaded as a chessboard, square size s, with the board's outline.
void LayOutSquares(Page& page, double boardX, double boardY, double s, double outline) {
  for (int y = 1; y <= model::kBoardSize; ++y) {
    for (int x = 1; x <= model::kBoardSize; ++x) {
      page.items.push_back(
          Box{boardX + (x - 1) * s, boardY + (y - 1) * s, s, s, SquareGrey(x, y), 0});
    }
  }
  page.items.push_back(Box{boardX, boardY, 8 * s, 8 * s, -1, outline});
}

// The largest size up to `most` at which the text fits the width.
double FittingSize(const TextWidth& width, const std::string& text, double most, double room,
                   bool bold) {
  const double at = width(text, most, bold);
  return at <= room ? most : most * room / at;
}

// Digits stand on their baseline; this puts their middle at the centre.
double Baseline(double centre, double size) {
  return centre + 0.36 * size;
}

// One puzzle in its cell: heading, board with counts, rank digits left, file letters below;
// with the rules line below it when asked, across `rulesWidth` from the cell's left edge.
void LayOutPuzzle(Page& page, const Rect& cell, int puzzle, bool rules, double rulesWidth,
                  const TextWidth& width) {
  // In board squares s: heading 1.3, board 8, file letters 0.8, rules 0.9 high; rank digits
  // 0.7 and as much again on the right wide.
  const double s = std::min(cell.h / 11.0, cell.w / 9.4);
  const double left = cell.x + (cell.w - 9.4 * s) / 2;
  const double boardX = left + 0.7 * s;
  const double boardY = cell.y + 1.3 * s;

  const double headingSize = 0.75 * s;
  page.items.push_back(
      Text{boardX, cell.y + 0.95 * s, headingSize, true, Anchor::kStart, PuzzleHeading(puzzle)});

  const auto counts = CountsOf(puzzle);
  LayOutSquares(page, boardX, boardY, s, std::max(0.75, s / 25));
  const double countSize = 0.5 * s;
  const double labelSize = 0.42 * s;
  for (int y = 1; y <= model::kBoardSize; ++y) {
    const double middle = Baseline(boardY + (y - 0.5) * s, labelSize);
    page.items.push_back(Text{boardX - 0.35 * s, middle, labelSize, false, Anchor::kMiddle,
                              std::to_string(model::RankOfRow(y))});
    for (int x = 1; x <= model::kBoardSize; ++x) {
      page.items.push_back(Text{boardX + (x - 0.5) * s, Baseline(boardY + (y - 0.5) * s, countSize),
                                countSize, false, Anchor::kMiddle, std::to_string(counts[x][y])});
    }
  }
  for (int x = 1; x <= model::kBoardSize; ++x) {
    page.items.push_back(Text{boardX + (x - 0.5) * s, boardY + 8 * s + 0.62 * s, labelSize, false,
                              Anchor::kMiddle, std::string(1, FileLetter(x))});
  }
  if (rules) {
    const double room = rulesWidth - (boardX - cell.x);
    const double size = FittingSize(width, kRulesLine, std::min(0.4 * s, 10.0), room, false);
    page.items.push_back(
        Text{boardX, boardY + 8 * s + 1.55 * s, size, false, Anchor::kStart, kRulesLine});
  }
}

// One solution in its cell: heading, a small board with the five pieces, the squares written.
void LayOutSolution(Page& page, const Rect& cell, int puzzle, const TextWidth& width) {
  const double s = std::min(cell.h / 11.0, cell.w / 8.0);
  const double boardX = cell.x;
  const double boardY = cell.y + 1.3 * s;
  page.items.push_back(
      Text{boardX, cell.y + 0.95 * s, 0.7 * s, true, Anchor::kStart, PuzzleHeading(puzzle)});
  LayOutSquares(page, boardX, boardY, s, 0.75);
  const model::PuzzlePosition position = model::PositionOfPuzzle(puzzle);
  for (int piece = model::King; piece <= model::Rook; ++piece) {
    const int x = position[model::HiddenX(piece)];
    const int y = position[model::HiddenY(piece)];
    // The game's 14-pixel icon in its 16-pixel square, one pixel in from the edges.
    page.items.push_back(PieceIcon{boardX + (x - 1 + 1.0 / 16) * s, boardY + (y - 1 + 1.0 / 16) * s,
                                   s * 14 / 16, piece});
  }
  const std::string written = WrittenSolution(puzzle);
  const double size = FittingSize(width, written, std::min(0.55 * s, 10.0), cell.w, false);
  page.items.push_back(
      Text{boardX, boardY + 8 * s + 1.2 * s, size, false, Anchor::kStart, written});
}

}  // namespace

std::string PuzzleHeading(int puzzle) {
  return "Puzzle " + std::to_string(puzzle) + " (" +
         model::GradeName(model::GradeOfPuzzle(puzzle)) + ")";
}

std::string WrittenSolution(int puzzle) {
  const model::PuzzlePosition position = model::PositionOfPuzzle(puzzle);
  std::string text;
  for (int piece = model::King; piece <= model::Rook; ++piece) {
    if (!text.empty()) text += ", ";
    text += model::PieceTitle(piece);
    text += ' ';
    text += model::SquareName(
        model::SquareIndex(position[model::HiddenX(piece)], position[model::HiddenY(piece)]));
  }
  return text;
}

Document LayOut(const SheetRequest& request, const TextWidth& width) {
  const Size paper = PaperSize(request.paper);
  Document document{paper.width, paper.height, {}};
  const Rect content{kMargin, kMargin, paper.width - 2 * kMargin, paper.height - 2 * kMargin};
  const int count = static_cast<int>(request.puzzles.size());

  const Grid grid = PuzzleGrid(request.perPage);
  for (int first = 0; first < count; first += request.perPage) {
    Page& page = document.pages.emplace_back();
    for (int i = first; i < std::min(count, first + request.perPage); ++i) {
      LayOutPuzzle(page, CellOf(content, grid, i - first), request.puzzles[i], i == first,
                   content.w, width);
    }
  }

  constexpr int kPerSolutionPage = kSolutionColumns * kSolutionRows;
  const double titleSize = 16;
  const Rect solutions{content.x, content.y + 2 * titleSize, content.w, content.h - 2 * titleSize};
  for (int first = 0; first < count; first += kPerSolutionPage) {
    Page& page = document.pages.emplace_back();
    page.items.push_back(
        Text{content.x, content.y + titleSize, titleSize, true, Anchor::kStart, "Solutions"});
    for (int i = first; i < std::min(count, first + kPerSolutionPage); ++i) {
      LayOutSolution(page, CellOf(solutions, Grid{kSolutionColumns, kSolutionRows}, i - first),
                     request.puzzles[i], width);
    }
  }
  return document;
}

std::vector<Cell> IconCells(int piece) {
  std::vector<Cell> cells;
  for (const display::GlyphOp& op : display::GlyphSet.icons[piece].ops) {
    if (op.kind == display::GlyphKind::kEnd) break;
    if (op.kind == display::GlyphKind::kFill || op.kind == display::GlyphKind::kPoint) {
      cells.push_back(Cell{std::min(op.dx1, op.dx2), std::min(op.dy1, op.dy2),
                           std::max(op.dx1, op.dx2), std::max(op.dy1, op.dy2)});
    }
  }
  return cells;
}

}  // namespace tessal::print
