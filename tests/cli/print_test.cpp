// tessal print run as a player runs it: the PDF read back with poppler's tools, the SVG's text
// elements, the PNG's pixels against poppler's picture of the PDF, and every way to get it wrong.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli_support.h"
#include "model/board.h"
#include "model/solver.h"
#include "platform/chance.h"
#include "platform/headless_backend.h"
#include "play/puzzle.h"
#include "shell/program.h"
#include "support/child_process.h"
#include "support/position_rules.h"
#include "support/program_run.h"

namespace tessal::cli_test {
namespace {

constexpr std::uint32_t kSeed = 2026;
constexpr const char* kPieceNames[] = {"King", "Queen", "Bishop", "Knight", "Rook"};
// The whole rule of the game, at the foot of every page of puzzles.
constexpr char kRules[] =
    "Rules: five pieces, a King, a Queen, a Bishop, a Knight and a Rook, are hidden on the board. "
    "Every piece stands on a 0. No two pieces share a rank, a file or a diagonal, or stand a "
    "knight's move apart. Each piece attacks the squares it could move to in chess, and a "
    "square's number counts how many pieces attack it. Find the square of each piece.";

struct Puzzle {
  int number;
  test::Position position;
};

// A puzzle's heading with its grade, "Puzzle 35165 (expert)", the grade the solver gives it.
std::string Heading(int number) {
  return "Puzzle " + std::to_string(number) + " (" +
         model::GradeName(model::GradeOfPuzzle(number)) + ")";
}

std::string Shown(const std::vector<std::string>& args) {
  std::string shown = "tessal";
  for (const auto& a : args) shown += " [" + a + "]";
  return shown;
}

// The first puzzles of a seed as the game gives them: each one played to its correct guess.
std::vector<Puzzle> PlayedPuzzles(std::uint32_t seed, int count) {
  std::vector<Puzzle> puzzles;
  std::string keys = "2";
  for (int i = 0; i < count; ++i) {
    platform::HeadlessBackend backend(test::Keys(keys));
    platform::ResetChance();
    platform::SetFixedSeed(seed);
    {
      const platform::ScopedBackend installed(backend);
      shell::RunProgram();
    }
    puzzles.push_back({play::CurrentPuzzle(), test::HiddenNow()});
    keys += test::SolutionKeys(puzzles.back().position) + "x";
  }
  platform::ResetChance();
  return puzzles;
}

// "King d1, Queen h3, Bishop c2, Knight e7, Rook f4".
std::string Written(const test::Position& p) {
  std::string text;
  for (int k = 0; k < 5; ++k) {
    if (k > 0) text += ", ";
    text += std::string(kPieceNames[k]) + " " + static_cast<char>('a' + p[k].x - 1) +
            std::to_string(9 - p[k].y);
  }
  return text;
}

// What one board must read: its heading, then row by row the rank digit and the eight counts
// from the oracle, then the file letters.
std::vector<std::string> BoardTexts(const Puzzle& puzzle) {
  std::vector<std::string> texts = {Heading(puzzle.number)};
  const test::Counts counts = test::CountsOf(puzzle.position);
  for (int y = 1; y <= 8; ++y) {
    texts.push_back(std::to_string(9 - y));
    for (int x = 1; x <= 8; ++x) texts.push_back(std::to_string(counts[test::CountIndex(x, y)]));
  }
  for (char f = 'a'; f <= 'h'; ++f) texts.emplace_back(1, f);
  return texts;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

Outcome Poppler(const char* tool, const std::vector<std::string>& args) {
  return RunProgram(tool, args);
}

// The boards of `pdftotext -layout`: each line of headings ("Puzzle A   Puzzle B") starts a row
// of boards, followed by 8 lines of rank digit and counts for each board and a line of file
// letters; the words of each board gathered in reading order.
std::vector<std::vector<std::string>> BoardsInLayout(const std::string& text) {
  std::vector<std::vector<std::string>> boards;
  const auto lines = Lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto words = Words(lines[i]);
    if (words.size() < 2 || words[0] != "Puzzle" || lines[i].find(',') != std::string::npos) {
      continue;
    }
    // A solutions page heading is followed by no count rows; a puzzle row by exactly 9 words a
    // board on each of the next 8 lines.
    // Each heading is three words: "Puzzle 35165 (expert)".
    const std::size_t columns = words.size() / 3;
    std::vector<std::vector<std::string>> row(columns);
    for (std::size_t c = 0; c < columns; ++c) {
      row[c] = {words[3 * c] + " " + words[3 * c + 1] + " " + words[3 * c + 2]};
    }
    bool isBoard = i + 9 < lines.size();
    for (int r = 1; r <= 9 && isBoard; ++r) {
      const auto cells = Words(lines[i + r]);
      const std::size_t per = r <= 8 ? 9 : 8;
      isBoard = cells.size() == per * columns;
      for (std::size_t c = 0; c < columns && isBoard; ++c) {
        row[c].insert(row[c].end(), cells.begin() + static_cast<long>(c * per),
                      cells.begin() + static_cast<long>((c + 1) * per));
      }
    }
    if (!isBoard) continue;
    boards.insert(boards.end(), row.begin(), row.end());
    i += 9;
  }
  return boards;
}

std::string PdfInfo(const std::filesystem::path& pdf, const std::string& field) {
  const Outcome info = Poppler(TESSAL_PDFINFO, {pdf.string()});
  EXPECT_EQ(info.status, 0) << info.err;
  for (const auto& line : Lines(info.out)) {
    if (line.rfind(field + ":", 0) == 0) {
      const auto start = line.find_first_not_of(' ', field.size() + 1);
      return start == std::string::npos ? std::string() : line.substr(start);
    }
  }
  return {};
}

class PrintTest : public ::testing::Test {
 protected:
  Outcome Print(std::vector<std::string> args) {
    args.insert(args.begin(), "print");
    return RunTessal(args, dir.path());
  }
  // Prints and expects success with nothing on stdout or stderr.
  void PrintOk(const std::vector<std::string>& args) {
    const Outcome run = Print(args);
    ASSERT_EQ(run.status, 0) << Shown(args) << "\n" << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
  }

  TempDir dir;
};

TEST_F(PrintTest, PdfOfSixPuzzlesHasTheirBoardsCountsAndSolutionsAsText) {
  const std::vector<Puzzle> puzzles = PlayedPuzzles(kSeed, 6);
  ASSERT_NO_FATAL_FAILURE(PrintOk(
      {"--count", "6", "--per-page", "6", "--seed", std::to_string(kSeed), "-o", "six.pdf"}));
  const auto pdf = dir / "six.pdf";
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");  // six boards, then the solutions
  EXPECT_EQ(PdfInfo(pdf, "Page size"), "595.276 x 841.89 pts (A4)");

  const Outcome text = Poppler(TESSAL_PDFTOTEXT, {"-layout", pdf.string(), "-"});
  ASSERT_EQ(text.status, 0) << text.err;
  const auto boards = BoardsInLayout(text.out);
  ASSERT_EQ(boards.size(), puzzles.size()) << text.out;
  for (std::size_t i = 0; i < puzzles.size(); ++i) {
    EXPECT_EQ(boards[i], BoardTexts(puzzles[i])) << "board " << i + 1 << "\n" << text.out;
  }
  // The rules once on the page of boards; the solutions on the last page, each in full.
  const auto pages = text.out.find('\f');
  ASSERT_NE(pages, std::string::npos);
  const std::string boardPage = text.out.substr(0, pages);
  const std::string solutionPage = text.out.substr(pages);
  std::string boardWords;
  for (const auto& word : Words(boardPage)) boardWords += (boardWords.empty() ? "" : " ") + word;
  EXPECT_NE(boardWords.find(kRules), std::string::npos) << boardWords;
  EXPECT_NE(solutionPage.find("Solutions"), std::string::npos);
  for (const Puzzle& p : puzzles) {
    EXPECT_NE(solutionPage.find(Heading(p.number)), std::string::npos);
    EXPECT_NE(solutionPage.find(Written(p.position)), std::string::npos) << Written(p.position);
  }

  // Real text in a real font: DejaVu Sans, embedded.
  const Outcome fonts = Poppler(TESSAL_PDFFONTS, {pdf.string()});
  EXPECT_NE(fonts.out.find("DejaVuSans"), std::string::npos) << fonts.out;
}

TEST_F(PrintTest, PagesFollowPerPageAndPaper) {
  const struct {
    std::vector<std::string> args;
    const char* pages;
    const char* size;
  } cases[] = {
      {{"--count", "6", "--per-page", "4"}, "3", "595.276 x 841.89 pts (A4)"},
      {{"--count", "9", "--per-page", "1", "--paper", "letter"}, "11", "612 x 792 pts (letter)"},
      {{"--count", "2", "--per-page", "2", "--paper", "A4"}, "2", "595.276 x 841.89 pts (A4)"},
      {{"--count", "17", "--per-page", "6"}, "6", "595.276 x 841.89 pts (A4)"},  // 3 + 3
      {{}, "2", "595.276 x 841.89 pts (A4)"},  // one puzzle, its solution
  };
  for (const auto& c : cases) {
    auto args = c.args;
    args.insert(args.end(), {"--seed", "5", "-o", "sheet.pdf"});
    ASSERT_NO_FATAL_FAILURE(PrintOk(args));
    EXPECT_EQ(PdfInfo(dir / "sheet.pdf", "Pages"), c.pages) << Shown(args);
    EXPECT_EQ(PdfInfo(dir / "sheet.pdf", "Page size"), c.size) << Shown(args);
  }
}

// The <text> elements of an SVG, in document order.
std::vector<std::string> SvgTexts(const std::string& svg) {
  static const std::regex text("<text[^>]*>([^<]*)</text>");
  std::vector<std::string> texts;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator();
       ++it) {
    texts.push_back((*it)[1].str());
  }
  return texts;
}

TEST_F(PrintTest, SvgCarriesTheSameBoardsAsTextElements) {
  const std::vector<Puzzle> puzzles = PlayedPuzzles(kSeed, 6);
  ASSERT_NO_FATAL_FAILURE(PrintOk(
      {"--count", "6", "--per-page", "6", "--seed", std::to_string(kSeed), "-o", "six.svg"}));
  const std::string svg = ReadFile(dir / "six.svg");
  ASSERT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
  EXPECT_NE(svg.find("DejaVu Sans"), std::string::npos);
  // Glyphs are not outlines: no symbols or uses of them.
  EXPECT_EQ(svg.find("<symbol"), std::string::npos);
  EXPECT_EQ(svg.find("<use"), std::string::npos);

  // The boards, the rules (in lines); the solutions, each board labelled as the puzzles are.
  std::vector<std::string> expected;
  for (const Puzzle& p : puzzles) {
    const auto board = BoardTexts(p);
    expected.insert(expected.end(), board.begin(), board.end());
  }
  expected.push_back(kRules);
  expected.push_back("Solutions");
  for (const Puzzle& p : puzzles) {
    expected.push_back(Heading(p.number));
    for (int rank = 8; rank >= 1; --rank) expected.push_back(std::to_string(rank));
    for (char f = 'a'; f <= 'h'; ++f) expected.emplace_back(1, f);
    expected.push_back(Written(p.position));
  }
  // The lines of the rules as one text.
  std::vector<std::string> texts;
  bool inRules = false;
  for (const auto& t : SvgTexts(svg)) {
    if (inRules && std::string(kRules).find(texts.back() + " " + t) == 0) {
      texts.back() += " " + t;
    } else {
      texts.push_back(t);
    }
    inRules = std::string(kRules).find(texts.back()) == 0;
  }
  EXPECT_EQ(texts, expected);
  // The pieces of the solutions as vector paths, five a puzzle.
  std::size_t paths = 0;
  for (auto at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1)) {
    ++paths;
  }
  EXPECT_EQ(paths, 5 * puzzles.size());
}

// Grey levels of a picture in blocks of `block` pixels.
std::vector<double> BlockGreys(const std::vector<std::uint8_t>& grey, int width, int height,
                               int block) {
  std::vector<double> out;
  for (int by = 0; by + block <= height; by += block) {
    for (int bx = 0; bx + block <= width; bx += block) {
      double sum = 0;
      for (int y = by; y < by + block; ++y) {
        for (int x = bx; x < bx + block; ++x) sum += grey[static_cast<std::size_t>(y) * width + x];
      }
      out.push_back(sum / (block * block));
    }
  }
  return out;
}

// A binary PGM (P5, 8 bits) as poppler writes it.
std::vector<std::uint8_t> ReadPgm(const std::filesystem::path& path, int& width, int& height) {
  const std::string data = ReadFile(path);
  std::istringstream in(data);
  std::string magic;
  int most = 0;
  in >> magic >> width >> height >> most;
  in.get();
  if (magic != "P5" || most != 255) return {};
  const auto start = static_cast<std::size_t>(in.tellg());
  return {data.begin() + static_cast<long>(start), data.end()};
}

TEST_F(PrintTest, PngShowsWhatPopplerDrawsOfThePdf) {
  const std::vector<std::string> common = {"--count", "4", "--per-page", "4", "--seed", "99"};
  auto pdfArgs = common;
  pdfArgs.insert(pdfArgs.end(), {"-o", "four.pdf"});
  auto pngArgs = common;
  pngArgs.insert(pngArgs.end(), {"-o", "four.png"});
  ASSERT_NO_FATAL_FAILURE(PrintOk(pdfArgs));
  ASSERT_NO_FATAL_FAILURE(PrintOk(pngArgs));
  const Picture png = ReadPng(dir / "four.png");
  // 150 dots an inch: A4 is 1241 pixels wide; two pages with a 12-point band between them.
  ASSERT_EQ(png.width, 1241);
  ASSERT_EQ(png.height, static_cast<int>(std::ceil((2 * 841.89 + 12) * 150 / 72)));

  // Poppler's own picture of the PDF's first page, at the same resolution.
  const Outcome drawn =
      Poppler(TESSAL_PDFTOPPM, {"-r", "150", "-gray", "-f", "1", "-l", "1", "-singlefile",
                                (dir / "four.pdf").string(), (dir / "page").string()});
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  int width = 0;
  int height = 0;
  const auto poppler = ReadPgm(dir / "page.pgm", width, height);
  ASSERT_EQ(width, 1241);
  ASSERT_GE(height, 1754);
  std::vector<std::uint8_t> ours(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = png.At(x, y);
      ours[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(
          (((c >> 16) & 0xFF) * 299 + ((c >> 8) & 0xFF) * 587 + (c & 0xFF) * 114) / 1000);
    }
  }
  // Block by block the two pictures agree within what antialiasing makes of a glyph's edges; a
  // digit's block differs from another digit's by more.
  const auto a = BlockGreys(ours, width, height, 24);
  const auto b = BlockGreys(poppler, width, height, 24);
  ASSERT_EQ(a.size(), b.size());
  double worst = 0;
  int inked = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    worst = std::max(worst, std::abs(a[i] - b[i]));
    inked += a[i] < 200 ? 1 : 0;
  }
  EXPECT_LT(worst, 24) << "the PNG differs from the PDF's picture";
  EXPECT_GT(inked, 200) << "the PNG's first page is nearly empty";

  // Another puzzle's PNG does differ from this PDF's picture somewhere.
  ASSERT_NO_FATAL_FAILURE(PrintOk({"--puzzle", "1", "2", "3", "4", "-o", "other.png"}));
  const Picture other = ReadPng(dir / "other.png");
  ASSERT_EQ(other.width, width);
  std::vector<std::uint8_t> otherGrey(ours.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      otherGrey[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint8_t>(other.At(x, y) & 0xFF);
    }
  }
  const auto c = BlockGreys(otherGrey, width, height, 24);
  double most = 0;
  for (std::size_t i = 0; i < c.size(); ++i) most = std::max(most, std::abs(c[i] - b[i]));
  EXPECT_GT(most, 40);
}

TEST_F(PrintTest, NamedPuzzlesAndThePuzzleOfTheDayInTheirOrder) {
  ASSERT_NO_FATAL_FAILURE(PrintOk({"--puzzle", "48000", "1", "--puzzle", "2", "-o", "n.svg"}));
  const auto texts = SvgTexts(ReadFile(dir / "n.svg"));
  std::vector<std::string> headings;
  for (const auto& t : texts) {
    if (t.rfind("Puzzle ", 0) == 0) headings.push_back(t);
  }
  EXPECT_EQ(headings, (std::vector<std::string>{Heading(48000), Heading(1), Heading(2),
                                                Heading(48000), Heading(1), Heading(2)}));
  // Puzzle 1 takes only the 0s and the pieces' patterns.
  EXPECT_EQ(headings[1], "Puzzle 1 (easy)");
  // Puzzle 1's solution, written out.
  EXPECT_NE(
      std::find(texts.begin(), texts.end(), "King a8, Queen b5, Bishop c2, Knight e7, Rook f4"),
      texts.end());

  ASSERT_NO_FATAL_FAILURE(PrintOk({"--daily", "--date", "2026-12-23", "-o", "d.svg"}));
  const auto daily = SvgTexts(ReadFile(dir / "d.svg"));
  ASSERT_FALSE(daily.empty());
  EXPECT_EQ(daily.front(), "Puzzle 35165 (expert)");
}

TEST_F(PrintTest, AGradeKeepsOnlyTheGamesPuzzlesOfThatGradeInTheirOrder) {
  // The game's own first puzzles of the seed, and the grade of each.
  const std::vector<Puzzle> played = PlayedPuzzles(kSeed, 12);
  for (const char* grade : {"easy", "medium"}) {
    SCOPED_TRACE(grade);
    std::vector<std::string> expected;
    for (const Puzzle& p : played) {
      const std::string heading = Heading(p.number);
      if (heading.find(std::string("(") + grade + ")") != std::string::npos &&
          expected.size() < 2) {
        expected.push_back(heading);
      }
    }
    ASSERT_EQ(expected.size(), 2u) << "the seed's first 12 puzzles have two " << grade << " ones";
    ASSERT_NO_FATAL_FAILURE(PrintOk(
        {"--count", "2", "--seed", std::to_string(kSeed), "--grade", grade, "-o", "g.svg"}));
    std::vector<std::string> headings;
    for (const auto& t : SvgTexts(ReadFile(dir / "g.svg"))) {
      if (t.rfind("Puzzle ", 0) == 0) headings.push_back(t);
    }
    const std::vector<std::string> boards = expected;
    expected.insert(expected.end(), boards.begin(), boards.end());  // and their solutions
    EXPECT_EQ(headings, expected);
  }
}

TEST_F(PrintTest, AnExistingFileIsReplacedOnlyByACompleteOne) {
  WriteFile(dir / "sheet.pdf", "old sheet");
  ASSERT_NO_FATAL_FAILURE(PrintOk({"--puzzle", "7", "-o", "sheet.pdf"}));
  EXPECT_EQ(ReadFile(dir / "sheet.pdf").rfind("%PDF-", 0), 0u);
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"sheet.pdf"});

  // Too many pages for one PNG: refused, and the old file stays as it was, with no other.
  WriteFile(dir / "sheet.png", "old picture");
  const Outcome run = Print({"--count", "40", "--per-page", "1", "--seed", "1", "-o", "sheet.png"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("PNG"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  EXPECT_EQ(ReadFile(dir / "sheet.png"), "old picture");
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"sheet.pdf", "sheet.png"}));
}

// A write that fails midway (here the file size limit, as a full disk would) names the system's
// reason in one line, exits 1, and leaves an existing file as it was and no other file behind,
// in every format.
TEST_F(PrintTest, AFailedWriteSaysWhyExitsOneAndKeepsTheOldFile) {
  // The limit ends a process that passes it unless SIGXFSZ is ignored, which the child inherits.
  std::signal(SIGXFSZ, SIG_IGN);
  for (const char* name : {"sheet.pdf", "sheet.png", "sheet.svg"}) {
    SCOPED_TRACE(name);
    TempDir fresh;
    WriteFile(fresh / name, "keep me");
    const Outcome run = RunProgram(
        TESSAL_PRLIMIT,
        {"--fsize=4096", TESSAL_BINARY, "print", "--count", "8", "--seed", "3", "-o", name},
        fresh.path());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("tessal: cannot write ") + name + ": File too large\n");
    EXPECT_EQ(ReadFile(fresh / name), "keep me");
    EXPECT_EQ(fresh.Files(), std::vector<std::string>{name});
  }
  std::signal(SIGXFSZ, SIG_DFL);
}

// A print stopped from outside while it writes removes its hidden file: the folder holds what
// it held before, an existing sheet untouched.
TEST_F(PrintTest, StoppedBySignalWhileWritingLeavesNothingBehind) {
  for (int stop : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(stop));
    TempDir fresh;
    WriteFile(fresh / "sheet.pdf", "keep me");
    test::ChildProcess child;
    // A thousand pages and their solutions take seconds to write.
    child.Start(TESSAL_BINARY, {"print", "--count", "1000", "--per-page", "1", "--seed", "1", "-o",
                                (fresh / "sheet.pdf").string()});
    bool writing = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!writing && child.Running() && std::chrono::steady_clock::now() < deadline) {
      for (const auto& file : fresh.Files()) writing |= file.rfind(".sheet.pdf.", 0) == 0;
      if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(writing) << "no hidden file appeared while the sheet was written";
    ASSERT_EQ(kill(child.Pid(), stop), 0);
    const std::optional<int> status = child.WaitForExit(std::chrono::seconds(30));
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 128 + stop) << "the signal ends the program";
    EXPECT_EQ(fresh.Files(), std::vector<std::string>{"sheet.pdf"});
    EXPECT_EQ(ReadFile(fresh / "sheet.pdf"), "keep me");
  }
}

// Any name the folder takes is a name the sheet can have, up to 255 bytes, in characters of
// more than one byte too; one byte more is refused before anything is written.
TEST_F(PrintTest, TargetNamesUpToTheLongestTheFolderTakes) {
  const std::string e = "\xc3\xa9";  // é, two bytes
  std::string accented;
  for (int i = 0; i < 125; ++i) accented += e;
  const std::string names[] = {std::string(243, 'n') + ".pdf", std::string(244, 'n') + ".pdf",
                               std::string(247, 'n') + ".svg", std::string(251, 'n') + ".png",
                               accented + "x.pdf"};
  for (const std::string& name : names) {
    SCOPED_TRACE(std::to_string(name.size()) + " bytes");
    TempDir fresh;
    const Outcome run = RunTessal({"print", "--puzzle", "7", "-o", name}, fresh.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(fresh.Files(), std::vector<std::string>{name});
    EXPECT_GT(ReadFile(fresh / name).size(), 1000u);
  }
  TempDir fresh;
  const Outcome run =
      RunTessal({"print", "--puzzle", "7", "-o", std::string(252, 'n') + ".pdf"}, fresh.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("File name too long"), std::string::npos) << run.err;
  EXPECT_TRUE(fresh.Files().empty());
}

TEST_F(PrintTest, BadArgumentsExitTwoWithOneLineAndWriteNothing) {
  const struct {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{"-o", "sheet.doc"}, "sheet.doc"},
      {{"-o", "sheet"}, "sheet"},
      {{"-o", "missing/sheet.pdf"}, "missing/sheet.pdf"},
      {{"-o", "."}, "-o"},
      {{}, "--output"},
      {{"--count", "0", "-o", "sheet.pdf"}, "'0'"},
      {{"--count", "1001", "-o", "sheet.pdf"}, "'1001'"},
      {{"--count", "many", "-o", "sheet.pdf"}, "'many'"},
      {{"--puzzle", "0", "-o", "sheet.pdf"}, "'0'"},
      {{"--puzzle", "48001", "-o", "sheet.pdf"}, "'48001'"},
      {{"--puzzle", "3", "--count", "2", "-o", "sheet.pdf"}, "--count"},
      {{"--daily", "--puzzle", "3", "-o", "sheet.pdf"}, "--daily"},
      {{"--puzzle", "3", "--seed", "2", "-o", "sheet.pdf"}, "--seed"},
      {{"--date", "2026-12-23", "-o", "sheet.pdf"}, "--daily"},
      {{"--per-page", "3", "-o", "sheet.pdf"}, "--per-page"},
      {{"--paper", "a5", "-o", "sheet.pdf"}, "--paper"},
      {{"--bogus", "-o", "sheet.pdf"}, "--bogus"},
      {{"--grade", "hardest", "-o", "sheet.pdf"}, "--grade"},
      {{"--grade", "easy", "--puzzle", "3", "-o", "sheet.pdf"}, "--grade"},
      {{"--grade", "easy", "--daily", "-o", "sheet.pdf"}, "--grade"},
      {{"--headless", "-o", "sheet.pdf"}, "--headless"},
      {{"print", "-o", "sheet.pdf"}, "'print'"},  // the command word again
      {{"--daily", "--date", "", "-o", "sheet.pdf"}, "--date"},
  };
  for (const auto& c : cases) {
    for (bool existing : {false, true}) {
      TempDir fresh;
      if (existing) WriteFile(fresh / "sheet.pdf", "keep me");
      auto args = c.args;
      args.insert(args.begin(), "print");
      const Outcome run = RunTessal(args, fresh.path());
      EXPECT_EQ(run.status, 2) << Shown(args) << "\n" << run.err;
      EXPECT_EQ(run.out, "") << Shown(args);
      ASSERT_FALSE(run.err.empty()) << Shown(args);
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << Shown(args) << ": " << run.err;
      EXPECT_NE(run.err.find(c.named), std::string::npos) << Shown(args) << ": " << run.err;
      EXPECT_NE(run.err.find("tessal print --help"), std::string::npos) << run.err;
      if (existing) {
        EXPECT_EQ(ReadFile(fresh / "sheet.pdf"), "keep me") << Shown(args);
        EXPECT_EQ(fresh.Files(), std::vector<std::string>{"sheet.pdf"}) << Shown(args);
      } else {
        EXPECT_TRUE(fresh.Files().empty()) << Shown(args);
      }
    }
  }
}

}  // namespace
}  // namespace tessal::cli_test
