// Clicks, taps and the F1 help through the whole program, headless: a puzzle solved by clicks
// alone, and the help over every state of the game and gone again without a trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/board.h"
#include "platform/chance.h"
#include "platform/keyboard.h"
#include "platform/overlay.h"
#include "platform/port_input.h"
#include "platform/screen.h"
#include "play/puzzle.h"
#include "support/board_geometry.h"
#include "support/program_run.h"

namespace tessal::shell {
namespace {

using test::VerdictRow;

using platform::EndReason;
using Keys = std::vector<platform::Input>;

const std::string kF1 = platform::ExtendedKey(platform::extended::kF1);

// Clicks in the middle of what they aim at, placed by the picture's own layout: text row r
// covers pixel rows 8r - 8 to 8r - 1; the panel's cells and the squares as the board's
// geometry has them.
platform::Click OnMenuRow(int row) {
  return {{160, 8 * row - 4}};
}
platform::Click OnPanel(int piece) {
  return {{test::geometry::PanelCellMiddle(piece).x, test::geometry::PanelCellMiddle(piece).y}};
}
platform::Click OnSquare(int x, int y) {
  return {{test::geometry::SquareMiddle(x, y).x, test::geometry::SquareMiddle(x, y).y}};
}

Keys Join(std::initializer_list<Keys> parts) {
  Keys all;
  for (const Keys& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct At {
  int x, y;  // file and row
};

class ClicksAndHelpTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    platform::SetFixedSeed(2024);
  }

  // The hidden squares of the seed's first puzzle, after the menu choice.
  std::vector<At> HiddenSquares(const platform::Input& choice) {
    RunTo({choice});
    std::vector<At> squares;
    for (int k = 1; k <= 5; ++k) {
      squares.push_back(
          {model::HiddenPosition[model::HiddenX(k)], model::HiddenPosition[model::HiddenY(k)]});
    }
    return squares;
  }
};

TEST_F(ClicksAndHelpTest, APuzzleSolvedByClicksAloneInEveryClass) {
  for (int group : {10, 15, 19}) {
    SCOPED_TRACE("menu row " + std::to_string(group));
    const auto hidden = HiddenSquares(OnMenuRow(group));
    Keys clicks = {OnMenuRow(group)};
    for (int k = 1; k <= 5; ++k) {
      clicks.emplace_back(OnPanel(k));
      clicks.emplace_back(OnSquare(hidden[k - 1].x, hidden[k - 1].y));
    }
    RunTo(clicks);
    EXPECT_EQ(VerdictRow(), play::kCorrectVerdict);
    for (int k = 1; k <= 5; ++k) {
      EXPECT_EQ(play::GuessOf(k).file, hidden[k - 1].x) << k;
      EXPECT_EQ(play::GuessOf(k).rank, 9 - hidden[k - 1].y) << k;
    }
    // A click anywhere dismisses the verdict: the next puzzle's board, no verdict.
    clicks.emplace_back(platform::Click{{300, 10}});
    RunTo(clicks);
    EXPECT_EQ(VerdictRow(), std::string(40, '\0'));
    EXPECT_EQ(play::WaitingStage(), play::Stage::kPiece);
  }
}

TEST_F(ClicksAndHelpTest, ClicksAndKeysMixAndClicksElsewhereAreIgnored) {
  const auto hidden = HiddenSquares("2");
  const At king = hidden[0];
  const int otherFile = king.x == 1 ? 2 : 1;
  const std::string letter(1, static_cast<char>('a' + king.x - 1));
  Keys keys = {"2",
               OnSquare(king.x, king.y),  // the piece stage takes no square
               platform::Click{{300, 150}},
               OnPanel(1),
               platform::Click{{42, 59}},  // between two panel cells: still the file stage
               letter,
               OnSquare(otherFile, king.y),  // the rank stage takes only the file typed
               OnPanel(2),
               OnSquare(king.x, king.y == 1 ? 2 : 1),
               OnPanel(1)};  // the King is entered: ignored
  RunTo(keys);
  EXPECT_EQ(play::GuessOf(1).file, king.x);
  EXPECT_EQ(play::GuessOf(1).rank, king.y == 1 ? 7 : 8);
  EXPECT_EQ(play::GuessOf(2).file, 0);
  EXPECT_EQ(play::WaitingStage(), play::Stage::kPiece);
}

TEST_F(ClicksAndHelpTest, TheExitRowOfTheMenuEndsTheProgram) {
  const auto end = Run({OnMenuRow(22), "2"});
  EXPECT_EQ(end.reason, EndReason::kEnded);
  EXPECT_EQ(backend.KeysLeft(), 1u);
}

// Over every state: F1 shows the help in what the player sees, never in the game's framebuffer;
// any key or click turns to its second page and then closes it, never reaching the game, and
// the picture is as it was.
TEST_F(ClicksAndHelpTest, HelpOverEveryStateAndBackPixelIdentical) {
  const auto hidden = HiddenSquares("2");
  Keys right;
  for (int k = 1; k <= 5; ++k) {
    right.push_back(std::string(1, static_cast<char>('0' + k)));
    right.push_back(std::string(1, static_cast<char>('a' + hidden[k - 1].x - 1)));
    right.push_back(std::string(1, static_cast<char>('0' + 9 - hidden[k - 1].y)));
  }
  Keys wrong = right;
  wrong.back() = wrong.back() == platform::Input{"1"} ? "2" : "1";
  const struct State {
    const char* name;
    Keys keys;
  } states[] = {
      {"menu", {}},
      {"piece stage", {"2"}},
      {"file stage", {"2", "1"}},
      {"rank stage", {"2", "1", "b"}},
      {"revealed", {"2", "\r"}},
      {"wrong verdict", Join({{"2"}, wrong})},
      {"correct verdict", Join({{"2"}, right})},
  };
  const Keys closers[] = {{"1"}, {"\x1b"}, {"\r"}, {OnSquare(2, 2)}, {OnPanel(1)}};
  for (const State& state : states) {
    SCOPED_TRACE(state.name);
    RunTo(state.keys);
    const platform::Pixels game = platform::ScreenPixels();
    const platform::Pixels seen = backend.PresentedPixels();
    const play::GuessEntry king = play::GuessOf(1);
    EXPECT_FALSE(platform::PanelShown());

    RunTo(Join({state.keys, {kF1}}));
    EXPECT_TRUE(platform::PanelShown());
    EXPECT_TRUE(platform::ScreenPixels() == game) << "the help went into the framebuffer";
    EXPECT_FALSE(backend.PresentedPixels() == seen) << "the help is not shown";
    // White text on black; the pieces' icons in the panel's colour (green in class 3).
    const int icons = platform::CurrentMode() == 13 ? 2 : platform::TextColour();
    int text = 0;
    for (std::uint8_t pixel : backend.PresentedPixels()) {
      ASSERT_TRUE(pixel == 0 || pixel == platform::TextColour() || pixel == icons);
      text += pixel != 0;
    }
    EXPECT_GT(text, 3000);

    for (const Keys& closer : closers) {
      RunTo(Join({state.keys, {kF1}, closer}));
      EXPECT_TRUE(platform::PanelShown()) << "the first key turns the page";
      EXPECT_EQ(platform::PanelPage(), 1u);
      EXPECT_TRUE(platform::ScreenPixels() == game);
      RunTo(Join({state.keys, {kF1}, closer, closer}));
      EXPECT_FALSE(platform::PanelShown());
      EXPECT_TRUE(platform::ScreenPixels() == game);
      EXPECT_TRUE(backend.PresentedPixels() == seen) << "not back as it was";
      EXPECT_EQ(play::GuessOf(1).file, king.file) << "the closing key reached the game";
    }
  }
}

}  // namespace
}  // namespace tessal::shell
