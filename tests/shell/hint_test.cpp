// F2 through whole puzzles, headless: each press shows the next step of the solver's chain for
// the puzzle on the board over the picture, gone again without a trace; the game never sees it.
#include "shell/hint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/board.h"
#include "model/solver.h"
#include "platform/chance.h"
#include "platform/internal/font.h"
#include "platform/keyboard.h"
#include "platform/overlay.h"
#include "platform/port_input.h"
#include "platform/screen.h"
#include "play/puzzle.h"
#include "shell/help.h"
#include "support/program_run.h"
#include "support/solver_audit.h"

namespace tessal::shell {
namespace {

using test::VerdictRow;

using Keys = std::vector<platform::Input>;

const std::string kF2 = platform::ExtendedKey(platform::extended::kF2);

constexpr unsigned char kTopLeft = 0xC9;   // ╔
constexpr unsigned char kRuleLeft = 0xCC;  // ╠
constexpr unsigned char kSide = 0xBA;      // ║

// What a panel says: its heading and its text, the lines joined.
struct Panel {
  std::string heading;
  std::string text;
};

// The text of a panel's lines (code page 437, framed in box lines), or nothing.
std::optional<Panel> PanelOf(const std::vector<std::string>& rows) {
  auto first = std::find_if(rows.begin(), rows.end(), [](const std::string& r) {
    return !r.empty() && static_cast<unsigned char>(r[0]) == kTopLeft;
  });
  if (first == rows.end() || first + 1 == rows.end()) return std::nullopt;
  auto inside = [](const std::string& row) {
    std::string s = row.substr(1, row.size() - 2);
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  };
  Panel panel{inside(*(first + 1)), ""};
  for (auto row = first + 2; row != rows.end(); ++row) {
    const auto left = static_cast<unsigned char>((*row)[0]);
    if (left == kRuleLeft) continue;
    if (left != kSide) break;
    const std::string line = inside(*row);
    if (line.empty() || line == "Any key or click goes back") continue;
    panel.text += (panel.text.empty() ? "" : " ") + line;
  }
  return panel;
}

// The rows of 40 characters the player sees, read back from the picture against the font; a
// cell that is no character in the text colour on black reads as 0.
std::vector<std::string> ShownRows(const platform::Pixels& seen) {
  static const std::map<std::uint64_t, unsigned char> glyphs = [] {
    std::map<std::uint64_t, unsigned char> out;
    for (int c = 255; c >= 1; --c) {
      std::uint64_t bits = 0;
      const std::uint8_t* rows = platform::FontGlyph(static_cast<std::uint8_t>(c));
      for (int r = 0; r < 8; ++r) bits = bits << 8 | rows[r];
      out[bits] = static_cast<unsigned char>(c);
    }
    return out;
  }();
  const int ink = platform::TextColour();
  std::vector<std::string> rows;
  for (int row = 0; row < platform::kTextRows; ++row) {
    std::string text;
    for (int column = 0; column < platform::kTextColumns; ++column) {
      std::uint64_t bits = 0;
      bool clean = true;
      for (int dy = 0; dy < 8; ++dy) {
        for (int dx = 0; dx < 8; ++dx) {
          const int pixel = seen[(8 * row + dy) * platform::kScreenWidth + 8 * column + dx];
          clean = clean && (pixel == 0 || pixel == ink);
          bits = bits << 1 | (pixel == ink ? 1u : 0u);
        }
      }
      const auto found = glyphs.find(bits);
      text.push_back(clean && found != glyphs.end() ? static_cast<char>(found->second) : '\0');
    }
    rows.push_back(text);
  }
  return rows;
}

std::string Name(int square) {
  return model::SquareName(square);
}

class HintTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    platform::SetFixedSeed(777);
  }

  // The chain for the board shown, from the hidden position through the rules' oracle.
  static model::Solution ChainOfTheBoard() {
    test::Position position{};
    for (int k = 0; k < 5; ++k) {
      position[k] = {model::HiddenPosition[model::HiddenX(k + 1)],
                     model::HiddenPosition[model::HiddenY(k + 1)]};
    }
    return model::Solve(test::ReadingOrderCounts(position));
  }

  std::optional<Panel> Shown() { return PanelOf(ShownRows(backend.PresentedPixels())); }
};

TEST_F(HintTest, AWholePuzzleFollowedHintByHintThenTheNextPuzzle) {
  Keys keys = {"2"};
  RunTo(keys);
  const model::Solution chain = ChainOfTheBoard();
  ASSERT_TRUE(chain.solved);
  const std::size_t n = chain.steps.size();
  // Keys the game would take, and a click on a board square; each only closes the panel.
  const Keys closers = {"x", std::string(1, platform::kEsc), std::string(1, platform::kEnter),
                        "1", platform::Click{{100, 60}},     kF2};
  for (std::size_t k = 0; k < n; ++k) {
    const model::SolveStep& step = chain.steps[k];
    SCOPED_TRACE("hint " + std::to_string(k + 1) + ": " + step.text);
    const platform::Pixels game = platform::ScreenPixels();
    const platform::Pixels seen = backend.PresentedPixels();
    const play::GuessEntry king = play::GuessOf(1);

    keys.push_back(kF2);
    RunTo(keys);
    ASSERT_TRUE(platform::TextPanelShown());
    const auto panel = Shown();
    ASSERT_TRUE(panel.has_value());
    EXPECT_EQ(panel->heading, "Hint " + std::to_string(k + 1) + " of " + std::to_string(n) + ": " +
                                  model::TechniqueName(step.technique));
    EXPECT_EQ(panel->text, step.text);
    EXPECT_TRUE(platform::ScreenPixels() == game) << "the hint went into the framebuffer";

    keys.push_back(closers[k % closers.size()]);
    RunTo(keys);
    EXPECT_FALSE(platform::TextPanelShown());
    EXPECT_TRUE(platform::ScreenPixels() == game);
    EXPECT_TRUE(backend.PresentedPixels() == seen) << "the picture is not back as it was";
    EXPECT_EQ(play::GuessOf(1).file, king.file) << "the closing key reached the game";
    EXPECT_EQ(play::WaitingStage(), play::Stage::kPiece);

    // The player follows the hint: a piece placed is typed in.
    if (step.on >= 0) {
      const std::string square = Name(step.on);
      keys.insert(keys.end(), {std::string(1, static_cast<char>('0' + step.piece)),
                               std::string(1, square[0]), std::string(1, square[1])});
      RunTo(keys);
    }
  }
  // The hints' pieces are the answer; past the last hint F2 names them all.
  EXPECT_EQ(VerdictRow(), play::kCorrectVerdict);
  keys.push_back(kF2);
  RunTo(keys);
  const auto last = Shown();
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->heading, "No more hints");
  EXPECT_EQ(last->text, "Every piece is found: King " + Name(chain.square[1]) + ", Queen " +
                            Name(chain.square[2]) + ", Bishop " + Name(chain.square[3]) +
                            ", Knight " + Name(chain.square[4]) + ", Rook " +
                            Name(chain.square[5]) + ". Type them in, or click them, to go on.");
  keys.push_back("x");  // closes the panel; the verdict still waits
  RunTo(keys);
  EXPECT_EQ(VerdictRow(), play::kCorrectVerdict);

  // The next puzzle starts again at its own first hint.
  keys.insert(keys.end(), {"x", kF2});
  RunTo(keys);
  const model::Solution next = ChainOfTheBoard();
  const auto first = Shown();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->heading, "Hint 1 of " + std::to_string(next.steps.size()) + ": " +
                                model::TechniqueName(next.steps[0].technique));
  EXPECT_EQ(first->text, next.steps[0].text);
}

TEST_F(HintTest, AWrongGuessKeepsTheHintsGoingAndAtTheMenuThereIsNone) {
  RunTo({kF2});
  const auto menu = Shown();
  ASSERT_TRUE(menu.has_value());
  EXPECT_EQ(menu->heading, "Hint");
  EXPECT_EQ(menu->text, "Hints come with a puzzle: choose the adapter first.");
  RunTo({kF2, "2", "2"});  // the first 2 only closes the panel
  EXPECT_NE(play::CurrentPuzzle(), 0);

  Keys keys = {"2"};
  RunTo(keys);
  const model::Solution chain = ChainOfTheBoard();
  keys.insert(keys.end(), {kF2, "x"});
  // A wrong guess: every piece on a8.
  for (int piece = 1; piece <= 5; ++piece) {
    keys.insert(keys.end(), {std::string(1, static_cast<char>('0' + piece)), "a", "8"});
  }
  keys.insert(keys.end(), {"x", kF2});
  RunTo(keys);
  const auto second = Shown();
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->text, chain.steps[1].text);
}

TEST(HintPanel, EveryHintOfASampleFitsWhole) {
  const auto& all = test::AllowedPositions();
  for (std::size_t i = 0; i < all.size(); i += 11) {
    const model::Solution chain = model::Solve(test::ReadingOrderCounts(all[i]));
    for (const model::SolveStep& step : chain.steps) {
      const std::vector<std::string> lines = FramedPanel("Hint 16 of 16: subtract", step.text);
      ASSERT_LE(lines.size(), 25u) << step.text;
      for (const std::string& line : lines) ASSERT_EQ(line.size(), 40u) << step.text;
      const auto panel = PanelOf(lines);
      ASSERT_TRUE(panel.has_value());
      ASSERT_EQ(panel->text, step.text) << "puzzle " << i + 1;
    }
  }
}

TEST(HintPanel, TheHelpScreenNamesF2) {
  const std::vector<std::string> help = HelpLines();
  EXPECT_TRUE(std::any_of(help.begin(), help.end(), [](const std::string& line) {
    return line.find("F2") != std::string::npos && line.find("hint") != std::string::npos;
  }));
}

}  // namespace
}  // namespace tessal::shell
