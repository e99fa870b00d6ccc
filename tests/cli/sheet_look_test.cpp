// Printed sheets looked at as a player looks at them: where poppler finds each word on the
// PDF's pages, the grey of the squares in its picture of them, and the SVG's text sizes and
// pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli_support.h"

namespace tessal::cli_test {
namespace {

// A4 and letter in points, and the 15 mm margins the README gives.
constexpr double kA4Width = 595.276;
constexpr double kA4Height = 841.89;
constexpr double kMargin = 15 * 72 / 25.4;
// The grey band between the pages of an SVG or PNG, as the PNG's size shows it.
constexpr double kPageBand = 12;
// What a clear gap between two headings is: a quarter inch.
constexpr double kClearGap = 18;

struct Word {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string text;
  double Cx() const { return (x1 + x2) / 2; }
  double Cy() const { return (y1 + y2) / 2; }
};
using PageWords = std::vector<Word>;

std::string Unescaped(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities) {
    for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, std::strlen(entity), plain);
    }
  }
  return text;
}

// Every word of every page with its box, as `pdftotext -bbox` finds them.
std::vector<PageWords> WordsOfPdf(const std::filesystem::path& pdf) {
  const Outcome run = RunProgram(TESSAL_PDFTOTEXT, {"-bbox", pdf.string(), "-"});
  EXPECT_EQ(run.status, 0) << run.err;
  static const std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
      "(.*)</word>");
  std::vector<PageWords> pages;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) {
    if (line.find("<page ") != std::string::npos) pages.emplace_back();
    std::smatch m;
    if (!pages.empty() && std::regex_search(line, m, word)) {
      pages.back().push_back(
          {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), Unescaped(m[5])});
    }
  }
  return pages;
}

// A board as the page shows it: its heading "Puzzle N (grade)" as one box, the row of file
// letters a to h below it, and the rank digits at its left from top to bottom.
struct Board {
  Word heading;
  std::vector<Word> files;
  std::vector<Word> ranks;
  double Centre() const { return (files.front().Cx() + files.back().Cx()) / 2; }
  double Square() const { return (files.back().Cx() - files.front().Cx()) / 7; }
};

std::vector<Word> Headings(const PageWords& words) {
  std::vector<Word> headings;
  for (std::size_t i = 0; i + 2 < words.size(); ++i) {
    if (words[i].text == "Puzzle" && words[i + 2].text.rfind("(", 0) == 0) {
      headings.push_back({words[i].x1, std::min(words[i].y1, words[i + 2].y1), words[i + 2].x2,
                          std::max(words[i].y2, words[i + 2].y2),
                          words[i].text + " " + words[i + 1].text + " " + words[i + 2].text});
    }
  }
  return headings;
}

// Each run of the letters a, b, ... h on one line, left to right.
std::vector<std::vector<Word>> FileRows(const PageWords& words) {
  std::vector<std::vector<Word>> rows;
  for (const Word& a : words) {
    if (a.text != "a") continue;
    std::vector<Word> row = {a};
    for (char letter = 'b'; letter <= 'h'; ++letter) {
      std::optional<Word> next;
      for (const Word& w : words) {
        if (w.text == std::string(1, letter) && std::abs(w.y1 - a.y1) < 0.5 &&
            w.x1 > row.back().x1 && (!next || w.x1 < next->x1)) {
          next = w;
        }
      }
      if (!next) break;
      row.push_back(*next);
    }
    if (row.size() == 8) rows.push_back(row);
  }
  return rows;
}

// The boards of a page, each heading with the nearest row of file letters below it (the one
// most nearly under it where several are as near) and the digits left of that board.
std::vector<Board> BoardsOf(const PageWords& words) {
  const auto rows = FileRows(words);
  std::vector<Board> boards;
  for (const Word& heading : Headings(words)) {
    double nearest = 1e9;
    for (const auto& row : rows) {
      if (row[0].y1 > heading.y2) nearest = std::min(nearest, row[0].y1 - heading.y2);
    }
    const std::vector<Word>* best = nullptr;
    for (const auto& row : rows) {
      const double dy = row[0].y1 - heading.y2;
      if (dy < 0 || dy > nearest + 1) continue;
      const double centre = (row.front().Cx() + row.back().Cx()) / 2;
      if (best == nullptr ||
          std::abs(centre - heading.Cx()) <
              std::abs((best->front().Cx() + best->back().Cx()) / 2 - heading.Cx())) {
        best = &row;
      }
    }
    if (best == nullptr) continue;
    Board board{heading, *best, {}};
    const double left = board.files.front().Cx() - board.Square() / 2;  // the board's edge
    for (const Word& w : words) {
      const bool digit = w.text.size() == 1 && w.text[0] >= '1' && w.text[0] <= '8';
      if (digit && w.x2 < left && w.x1 > left - 2 * board.Square() && w.y1 > heading.y2 &&
          w.y2 < board.files.front().y1) {
        board.ranks.push_back(w);
      }
    }
    std::sort(board.ranks.begin(), board.ranks.end(),
              [](const Word& a, const Word& b) { return a.y1 < b.y1; });
    boards.push_back(board);
  }
  return boards;
}

std::string RanksOf(const Board& board) {
  std::string ranks;
  for (const Word& w : board.ranks) ranks += w.text;
  return ranks;
}

class SheetLookTest : public ::testing::Test {
 protected:
  void PrintOk(std::vector<std::string> args) {
    args.insert(args.begin(), "print");
    const Outcome run = RunTessal(args, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.err, "");
  }
  TempDir dir;
};

// In every layout and on both papers, puzzles and solutions alike: each heading stands centred
// over its board, each board has its rank digits 8 to 1 at its left and its file letters below,
// and headings side by side, or one under the board above, keep a clear gap.
TEST_F(SheetLookTest, HeadingsCentredOverLabelledBoardsWithClearGaps) {
  for (const char* paper : {"a4", "letter"}) {
    for (const char* perPage : {"1", "2", "4", "6"}) {
      SCOPED_TRACE(std::string(paper) + ", " + perPage + " a page");
      ASSERT_NO_FATAL_FAILURE(PrintOk({"--count", "6", "--seed", "11", "--per-page", perPage,
                                       "--paper", paper, "-o", "sheet.pdf"}));
      std::size_t boards = 0;
      for (const PageWords& page : WordsOfPdf(dir / "sheet.pdf")) {
        const std::vector<Board> found = BoardsOf(page);
        ASSERT_EQ(found.size(), Headings(page).size()) << "a heading without its board";
        boards += found.size();
        for (const Board& board : found) {
          SCOPED_TRACE(board.heading.text);
          EXPECT_NEAR(board.heading.Cx(), board.Centre(), 1.0) << "the heading is not centred";
          EXPECT_EQ(RanksOf(board), "87654321");
          for (const Board& other : found) {
            const bool sideBySide = std::abs(other.heading.y1 - board.heading.y1) < 1;
            if (sideBySide && other.heading.x1 > board.heading.x1) {
              EXPECT_GE(other.heading.x1 - board.heading.x2, kClearGap) << other.heading.text;
            }
            const bool below = other.files.front().y2 < board.heading.y1 &&
                               std::abs(other.Centre() - board.Centre()) < board.Square();
            if (below) {
              EXPECT_GE(board.heading.y1 - other.files.front().y2, kClearGap)
                  << "under " << other.heading.text;
            }
          }
        }
      }
      EXPECT_EQ(boards, 12u) << "six puzzles and six solutions";
    }
  }
}

// No text on any sheet is smaller than 8 points: every font size the SVG gives, in every
// layout, on both papers.
TEST_F(SheetLookTest, NoTextSmallerThanEightPoints) {
  static const std::regex size("font-size=\"([0-9.]+)\"");
  for (const char* paper : {"a4", "letter"}) {
    for (const char* perPage : {"1", "2", "4", "6"}) {
      SCOPED_TRACE(std::string(paper) + ", " + perPage + " a page");
      ASSERT_NO_FATAL_FAILURE(PrintOk({"--count", "9", "--seed", "11", "--per-page", perPage,
                                       "--paper", paper, "-o", "sheet.svg"}));
      const std::string svg = ReadFile(dir / "sheet.svg");
      double smallest = 1e9;
      int texts = 0;
      for (auto it = std::sregex_iterator(svg.begin(), svg.end(), size);
           it != std::sregex_iterator(); ++it) {
        smallest = std::min(smallest, std::stod((*it)[1]));
        ++texts;
      }
      EXPECT_GT(texts, 9 * 82) << "every board's texts";
      EXPECT_GE(smallest, 8.0);
    }
  }
}

// The puzzle of the day alone fills its page's width between the margins, and its solution is
// on a page of its own, in the PDF and in the SVG (which the PNG draws the same).
TEST_F(SheetLookTest, ASinglePuzzleFillsItsPageAndItsSolutionIsOnTheNext) {
  ASSERT_NO_FATAL_FAILURE(PrintOk({"--daily", "--date", "2026-12-23", "-o", "day.pdf"}));
  const auto pages = WordsOfPdf(dir / "day.pdf");
  ASSERT_EQ(pages.size(), 2u);
  const auto boards = BoardsOf(pages[0]);
  ASSERT_EQ(boards.size(), 1u);
  EXPECT_GE(8 * boards[0].Square(), 0.75 * (kA4Width - 2 * kMargin));

  ASSERT_NO_FATAL_FAILURE(PrintOk({"--daily", "--date", "2026-12-23", "-o", "day.svg"}));
  const std::string svg = ReadFile(dir / "day.svg");
  const auto second = svg.find("<g id=\"page-2\"");
  ASSERT_NE(second, std::string::npos);
  const std::string first = svg.substr(0, second);
  EXPECT_NE(first.find(">Puzzle 35165 (expert)<"), std::string::npos);
  EXPECT_EQ(first.find("Solutions"), std::string::npos);
  EXPECT_EQ(first.find("King g8"), std::string::npos);
  EXPECT_NE(svg.find(">King g8, Queen a4, Bishop h3, Knight e5, Rook b1<", second),
            std::string::npos);
}

// A grey picture as poppler draws a PDF page at 72 dots an inch: one pixel a point.
struct GreyPage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> grey;
  int At(double x, double y) const {
    return grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)];
  }
};

GreyPage DrawnPage(const std::filesystem::path& pdf, const std::filesystem::path& stem) {
  const Outcome drawn = RunProgram(TESSAL_PDFTOPPM, {"-r", "72", "-gray", "-f", "1", "-l", "1",
                                                     "-singlefile", pdf.string(), stem.string()});
  EXPECT_EQ(drawn.status, 0) << drawn.err;
  GreyPage page;
  const std::string data = ReadFile(stem.string() + ".pgm");
  std::istringstream in(data);
  std::string magic;
  int most = 0;
  in >> magic >> page.width >> page.height >> most;
  in.get();
  const auto start = static_cast<std::size_t>(in.tellg());
  page.grey.assign(data.begin() + static_cast<long>(start), data.end());
  EXPECT_EQ(page.grey.size(), static_cast<std::size_t>(page.width) * page.height);
  return page;
}

// The squares are shaded as on a chessboard: a1 dark, h1 light, and so on, every square in turn
// (read a third of a square in from its corner, clear of the count in its middle).
TEST_F(SheetLookTest, SquaresShadedAsAChessboardWithA1Dark) {
  ASSERT_NO_FATAL_FAILURE(PrintOk({"--puzzle", "1", "-o", "one.pdf"}));
  const auto boards = BoardsOf(WordsOfPdf(dir / "one.pdf")[0]);
  ASSERT_EQ(boards.size(), 1u);
  const Board& board = boards[0];
  ASSERT_EQ(RanksOf(board), "87654321");
  const GreyPage page = DrawnPage(dir / "one.pdf", dir / "one");
  const double s = board.Square();
  for (int file = 1; file <= 8; ++file) {
    for (int rank = 1; rank <= 8; ++rank) {
      const double cx = board.files[static_cast<std::size_t>(file - 1)].Cx();
      const double cy = board.ranks[static_cast<std::size_t>(8 - rank)].Cy();
      const int grey = page.At(cx - s / 3, cy - s / 3);
      const bool dark = (file + rank) % 2 == 0;  // a1: file 1, rank 1
      if (dark) {
        EXPECT_LT(grey, 230) << static_cast<char>('a' + file - 1) << rank << " should be dark";
      } else {
        EXPECT_GT(grey, 245) << static_cast<char>('a' + file - 1) << rank << " should be light";
      }
    }
  }
}

// Solutions come eight to a page: 16 puzzles take two pages of them, 9 puzzles a full page and
// one more with one.
TEST_F(SheetLookTest, SolutionsEightToAPage) {
  const struct {
    const char* count;
    std::vector<std::size_t> solutionsByPage;
  } cases[] = {{"16", {8, 8}}, {"9", {8, 1}}, {"8", {8}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.count) + " puzzles");
    ASSERT_NO_FATAL_FAILURE(
        PrintOk({"--count", c.count, "--per-page", "6", "--seed", "4", "-o", "sheet.pdf"}));
    std::vector<std::size_t> solutions;
    for (const PageWords& page : WordsOfPdf(dir / "sheet.pdf")) {
      const bool solutionPage = !page.empty() && page.front().text == "Solutions";
      if (solutionPage) solutions.push_back(Headings(page).size());
    }
    EXPECT_EQ(solutions, c.solutionsByPage);
  }
}

// In an SVG the pages stand one under another with a 12-point grey band between them: each
// page's top is the page height and the band below the last.
TEST_F(SheetLookTest, SvgPagesStandOneUnderAnotherWithTheBandBetween) {
  ASSERT_NO_FATAL_FAILURE(
      PrintOk({"--count", "6", "--per-page", "2", "--seed", "4", "-o", "sheet.svg"}));
  const std::string svg = ReadFile(dir / "sheet.svg");
  const int pages = 4;  // three of puzzles, one of solutions
  std::smatch m;
  ASSERT_TRUE(std::regex_search(svg, m, std::regex("<svg [^>]*height=\"([0-9.]+)pt\"")));
  EXPECT_NEAR(std::stod(m[1]), pages * kA4Height + (pages - 1) * kPageBand, 0.02);
  static const std::regex page("<g id=\"page-([0-9]+)\" transform=\"translate\\(0 ([0-9.]+)\\)\"");
  int seen = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), page); it != std::sregex_iterator();
       ++it) {
    const int number = std::stoi((*it)[1]);
    EXPECT_EQ(number, ++seen);
    EXPECT_NEAR(std::stod((*it)[2]), (number - 1) * (kA4Height + kPageBand), 0.02) << number;
  }
  EXPECT_EQ(seen, pages);
}

// --no-solutions: the puzzle pages only, with nothing of the solutions, in PDF and SVG.
TEST_F(SheetLookTest, NoSolutionsLeavesThemOut) {
  ASSERT_NO_FATAL_FAILURE(PrintOk(
      {"--count", "6", "--per-page", "6", "--seed", "4", "--no-solutions", "-o", "sheet.pdf"}));
  const auto pages = WordsOfPdf(dir / "sheet.pdf");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(BoardsOf(pages[0]).size(), 6u);
  for (const Word& w : pages[0]) {
    EXPECT_NE(w.text, "Solutions");
    EXPECT_NE(w.text, "King");
  }
  ASSERT_NO_FATAL_FAILURE(PrintOk({"--puzzle", "1", "--no-solutions", "-o", "sheet.svg"}));
  const std::string svg = ReadFile(dir / "sheet.svg");
  EXPECT_EQ(svg.find("<g id=\"page-2\""), std::string::npos);
  EXPECT_EQ(svg.find("<path"), std::string::npos);
  EXPECT_EQ(svg.find("King a8"), std::string::npos);
  EXPECT_NE(svg.find(">Puzzle 1 (easy)<"), std::string::npos);
}

}  // namespace
}  // namespace tessal::cli_test
