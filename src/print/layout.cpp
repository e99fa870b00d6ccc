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
#include <string>
#include <vector>

#include "display/glyphs.h"
#include "model/attacks.h"
#include "model/board.h"
#include "model/puzzle_number.h"
#include "model/solver.h"

namespace tessal::print {

const char kRules[] =
    "Rules: five pieces, a King, a Queen, a Bishop, a Knight and a Rook, are hidden on the board. "
    "Every piece stands on a 0. No two pieces share a rank, a file or a diagonal, or stand a "
    "knight's move apart. Each piece attacks the squares it could move to in chess, and a "
    "square's number counts how many pieces attack it. Find the square of each piece.";

namespace {

constexpr double kMillimetre = 72.0 / 25.4;
constexpr double kMargin = 15 * kMillimetre;  // within what every printer prints
constexpr double kGutter = 18;
constexpr double kLightSquare = 1.0;
constexpr double kDarkSquare = 0.8;
constexpr int kSolutionColumns = 2;
constexpr int kSolutionRows = 4;
// No text on a sheet is smaller than this, in points.
constexpr double kSmallestText = 8;
// The rules at the foot of every page of puzzles, and the space between their lines.
constexpr double kRulesSize = 9;
constexpr double kRulesLeading = 1.25 * kRulesSize;
constexpr double kSolutionsTitleSize = 16;
// The widest heading there is: every puzzle number has at most five digits of one width, and
// "medium" is the widest grade.
constexpr char kWidestHeading[] = "Puzzle 00000 (medium)";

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

// A board's counts, [x][y].
using Counts = std::array<std::array<int, 9>, 9>;

// The attack counts of a puzzle, by the game's own marking. The marking works on the game's
// tables, so what they held is put back: the game's puzzle and counts are as they were.
Counts CountsOf(int puzzle) {
  std::int16_t hidden[std::size(model::HiddenPosition)];
  std::int16_t marks[9][9];
  std::copy(std::begin(model::HiddenPosition), std::end(model::HiddenPosition), hidden);
  std::copy(&model::AttackCount[0][0], &model::AttackCount[0][0] + 81, &marks[0][0]);

  model::SetHiddenPuzzle(puzzle);
  model::ClearAttackCounts();
  model::MarkAllPieces();
  Counts counts{};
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

// The words of a text in lines no wider than `room` at `size` points.
std::vector<std::string> Wrapped(const std::string& text, double size, double room,
                                 const TextWidth& width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string word = text.substr(start, end - start);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && width(longer, size, false) > room) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The texts of a board in reading order: row by row the rank digit on the left (`size` points)
// and, when given, the counts; then the file letters below.
void LayOutBoardTexts(Page& page, double boardX, double boardY, double s, double size,
                      const Counts* counts = nullptr) {
  const double countSize = std::max(kSmallestText, 0.5 * s);
  for (int y = 1; y <= model::kBoardSize; ++y) {
    const double middle = boardY + (y - 0.5) * s;
    page.items.push_back(Text{boardX - std::max(0.35 * s, 0.7 * size), Baseline(middle, size), size,
                              false, Anchor::kMiddle, std::to_string(model::RankOfRow(y))});
    for (int x = 1; counts != nullptr && x <= model::kBoardSize; ++x) {
      page.items.push_back(Text{boardX + (x - 0.5) * s, Baseline(middle, countSize), countSize,
                                false, Anchor::kMiddle, std::to_string((*counts)[x][y])});
    }
  }
  for (int x = 1; x <= model::kBoardSize; ++x) {
    page.items.push_back(Text{boardX + (x - 0.5) * s,
                              boardY + 8 * s + std::max(0.62 * s, 1.2 * size), size, false,
                              Anchor::kMiddle, std::string(1, FileLetter(x))});
  }
}

// One puzzle in its cell: the heading centred over the board with the counts, rank digits left,
// file letters below; the whole as large as the cell allows, in its middle.
void LayOutPuzzle(Page& page, const Rect& cell, int puzzle, const TextWidth& width) {
  // In board squares s: heading 1.3, board 8, file letters 0.8 high; rank digits 0.7 and as
  // much again on the right wide.
  const double s = std::min(cell.h / 10.1, cell.w / 9.4);
  const double boardX = cell.x + (cell.w - 8 * s) / 2;
  const double top = cell.y + (cell.h - 10.1 * s) / 2;
  const double boardY = top + 1.3 * s;

  const double headingSize = std::max(
      kSmallestText, FittingSize(width, kWidestHeading, std::min(0.6 * s, 24.0), 8 * s, true));
  page.items.push_back(Text{boardX + 4 * s, top + 0.95 * s, headingSize, true, Anchor::kMiddle,
                            PuzzleHeading(puzzle)});

  const Counts counts = CountsOf(puzzle);
  LayOutSquares(page, boardX, boardY, s, std::max(0.75, s / 25));
  LayOutBoardTexts(page, boardX, boardY, s, std::max(kSmallestText, 0.42 * s), &counts);
}

// One solution in its cell: the heading centred over a small labelled board with the five
// pieces, the squares written out below it.
void LayOutSolution(Page& page, const Rect& cell, int puzzle, const TextWidth& width) {
  // In points: heading 16, file letters 12 and the written squares 14 high; rank digits 10
  // and as much again on the right wide.
  const double headingBand = 16;
  const double lettersBand = 12;
  const double writtenBand = 14;
  const double s =
      std::min((cell.h - headingBand - lettersBand - writtenBand) / 8, (cell.w - 2 * 10) / 8);
  const double boardX = cell.x + (cell.w - 8 * s) / 2;
  const double boardY = cell.y + headingBand;
  const double middle = boardX + 4 * s;
  const double headingSize =
      std::max(kSmallestText, FittingSize(width, kWidestHeading, 10, 8 * s + 20, true));
  page.items.push_back(
      Text{middle, cell.y + 12, headingSize, true, Anchor::kMiddle, PuzzleHeading(puzzle)});
  LayOutSquares(page, boardX, boardY, s, 0.75);
  const model::PuzzlePosition position = model::PositionOfPuzzle(puzzle);
  for (int piece = model::King; piece <= model::Rook; ++piece) {
    const int x = position[model::HiddenX(piece)];
    const int y = position[model::HiddenY(piece)];
    // The game's 14-pixel icon in its 16-pixel square, one pixel in from the edges.
    page.items.push_back(PieceIcon{boardX + (x - 1 + 1.0 / 16) * s, boardY + (y - 1 + 1.0 / 16) * s,
                                   s * 14 / 16, piece});
  }
  LayOutBoardTexts(page, boardX, boardY, s, kSmallestText);
  const std::string written = WrittenSolution(puzzle);
  const double size = std::max(kSmallestText, FittingSize(width, written, 10, cell.w, false));
  page.items.push_back(
      Text{middle, boardY + 8 * s + lettersBand + 10, size, false, Anchor::kMiddle, written});
}

// The puzzles a page holds: as asked, or the fewest of the choices that hold them all when
// there are fewer, so that a single puzzle fills its page.
int PuzzlesPerPage(const SheetRequest& request) {
  const int count = static_cast<int>(request.puzzles.size());
  for (int choice : kPerPageChoices) {
    if (choice >= count || choice >= request.perPage) return std::min(choice, request.perPage);
  }
  return request.perPage;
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

  // The rules at the foot of each page of puzzles, the grid of puzzles above them.
  const std::vector<std::string> rules = Wrapped(kRules, kRulesSize, content.w, width);
  const double rulesHeight = static_cast<double>(rules.size()) * kRulesLeading;
  const Rect puzzles{content.x, content.y, content.w, content.h - rulesHeight - kGutter};
  const int perPage = PuzzlesPerPage(request);
  const Grid grid = PuzzleGrid(perPage);
  for (int first = 0; first < count; first += perPage) {
    Page& page = document.pages.emplace_back();
    for (int i = first; i < std::min(count, first + perPage); ++i) {
      LayOutPuzzle(page, CellOf(puzzles, grid, i - first), request.puzzles[i], width);
    }
    double baseline = content.y + content.h - rulesHeight + kRulesSize;
    for (const std::string& line : rules) {
      page.items.push_back(Text{content.x, baseline, kRulesSize, false, Anchor::kStart, line});
      baseline += kRulesLeading;
    }
  }
  if (!request.solutions) return document;

  constexpr int kPerSolutionPage = kSolutionColumns * kSolutionRows;
  const Rect solutions{content.x, content.y + 2 * kSolutionsTitleSize, content.w,
                       content.h - 2 * kSolutionsTitleSize};
  for (int first = 0; first < count; first += kPerSolutionPage) {
    Page& page = document.pages.emplace_back();
    page.items.push_back(Text{content.x, content.y + kSolutionsTitleSize, kSolutionsTitleSize, true,
                              Anchor::kStart, "Solutions"});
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
