// The F1 help read back from the picture the player sees: the puzzle on the board with its
// grade, the whole rule, the five pieces' icons with their digits as the game draws them, the
// keys and the marks, in lines kept apart, two pages that the next key turns.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/chance.h"
#include "platform/internal/font.h"
#include "platform/keyboard.h"
#include "platform/overlay.h"
#include "platform/screen.h"
#include "shown_picture.h"
#include "support/program_run.h"

namespace tessal::shell {
namespace {

using Keys = std::vector<platform::Input>;

const std::string kF1 = platform::ExtendedKey(platform::extended::kF1);
constexpr int kWhite = 15;  // adapter class 3's text
constexpr int kGreen = 2;   // and its piece panel

class HelpTest : public test::HeadlessTest {
 protected:
  std::vector<test::ShownLine> Lines() {
    return test::TextLines(backend.PresentedPixels(), kWhite, 8);
  }
};

// The pixels of the 14x14 block at (x, y) that have the colour, row by row.
std::vector<bool> Block(const platform::Pixels& p, int x, int y, int colour) {
  std::vector<bool> bits;
  for (int dy = 0; dy < 14; ++dy) {
    for (int dx = 0; dx < 14; ++dx) bits.push_back(p[(y + dy) * 320 + x + dx] == colour);
  }
  return bits;
}

// Whether the character stands in white in the 8x8 cell at (left, top).
bool Character(const platform::Pixels& p, int left, int top, char c) {
  const std::uint8_t* rows = platform::FontGlyph(static_cast<std::uint8_t>(c));
  for (int r = 0; r < 8; ++r) {
    for (int b = 0; b < 8; ++b) {
      if ((p[(top + r) * 320 + left + b] == kWhite) != ((rows[r] & (0x80 >> b)) != 0)) return false;
    }
  }
  return true;
}

// Where the block of bits stands in the picture, if anywhere.
std::optional<std::pair<int, int>> Find(const platform::Pixels& p, const std::vector<bool>& icon) {
  for (int y = 0; y + 14 <= 200; ++y) {
    for (int x = 0; x + 14 <= 320; ++x) {
      if (Block(p, x, y, kGreen) == icon) return std::pair{x, y};
    }
  }
  return std::nullopt;
}

TEST_F(HelpTest, TheRuleThePiecesAndThePuzzleOnTheFirstPage) {
  for (const auto& [puzzle, grade] : {std::pair{1, "easy"}, {31337, "medium"}, {35165, "expert"}}) {
    SCOPED_TRACE(puzzle);
    startingPuzzle = puzzle;
    RunTo({"2"});
    // The panel icons as the game drew them: piece k's at (36, 13 + 30k).
    std::vector<std::vector<bool>> icons;
    for (int k = 1; k <= 5; ++k)
      icons.push_back(Block(platform::ScreenPixels(), 36, 13 + 30 * k, kGreen));

    RunTo({"2", kF1});
    const auto lines = Lines();
    const std::string text = test::Joined(lines);
    EXPECT_NE(text.find("On the board: puzzle " + std::to_string(puzzle) + " (" + grade + ")."),
              std::string::npos)
        << text;
    for (const char* rule :
         {"every piece stands on a 0;",
          "no two share a rank, a file or a diagonal, or stand a "
          "knight's move apart.",
          "King its 8 neighbours;", "Queen its rank, file and diagonals;", "Bishop its diagonals;",
          "Knight its knight's moves;", "Rook its rank and file.",
          "A square's number counts the pieces that attack it.",
          "Each square's number is how many of them attack it."}) {
      EXPECT_NE(text.find(rule), std::string::npos) << rule << " in " << text;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
      EXPECT_GE(lines[i].top - lines[i - 1].top, 10) << "lines touch: " << lines[i].text;
    }
    // Each piece's icon, its digit just left of it, its name under it.
    const platform::Pixels& seen = backend.PresentedPixels();
    const char* names[] = {"King", "Queen", "Bishop", "Knight", "Rook"};
    for (int k = 1; k <= 5; ++k) {
      const auto at = Find(seen, icons[static_cast<std::size_t>(k - 1)]);
      ASSERT_TRUE(at.has_value()) << "no icon of piece " << k;
      const auto [x, y] = *at;
      bool digit = false;
      for (int left = x - 20; left <= x - 8 && !digit; ++left) {
        for (int top = y - 2; top <= y + 8 && !digit; ++top) {
          digit = Character(seen, left, top, static_cast<char>('0' + k));
        }
      }
      EXPECT_TRUE(digit) << "no digit " << k << " beside its icon";
      EXPECT_NE(text.find(names[k - 1]), std::string::npos);
    }
    EXPECT_NE(text.find("Any key: the next page"), std::string::npos);
  }
}

// The same puzzle's help under one adapter, then another: each time in the text ink of the
// adapter in force (class 3 white, class 1 colour 3).
TEST_F(HelpTest, TheHelpIsInTheInkOfTheAdapterInForce) {
  startingPuzzle = 1;
  for (const auto& [adapter, ink] : {std::pair{"2", kWhite}, {"1", 3}, {"2", kWhite}}) {
    SCOPED_TRACE(adapter);
    RunTo({adapter, kF1});
    const std::string text = test::Joined(test::TextLines(backend.PresentedPixels(), ink, 8));
    EXPECT_NE(text.find("On the board: puzzle 1 (easy)."), std::string::npos) << text;
  }
}

TEST_F(HelpTest, TheKeysClicksAndMarksOnTheSecondPageThenBack) {
  platform::SetFixedSeed(5);
  RunTo({"2", kF1, "x"});
  ASSERT_TRUE(platform::PanelShown());
  const std::string text = test::Joined(Lines());
  for (const char* line :
       {"Place a piece: digit 1-5, file A-H, rank 1-8; or click its icon, then its square.",
        "Enter shows the answer", "Esc ends the game", "F1 this help",
        "F2 a hint: a nudge, then the fact;",
        "F3 b 7 marks b7 ruled out, the same again unmarks it", "Right click marks or unmarks too",
        "F11, Alt+Enter fullscreen", "yours are crosses in the corners.",
        "Any key or click goes back"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " in " << text;
  }
  RunTo({"2", kF1, "x", "x"});
  EXPECT_FALSE(platform::PanelShown());
}

}  // namespace
}  // namespace tessal::shell
