// The player's marks through the whole program, headless: F3 with a square's file and rank, or a
// right click, crosses the square in its corners over the picture; the same again takes the
// mark away; marks stay through the help and the hints, go with a wrong verdict's cleared board
// and with a new puzzle, and never reach the game: its framebuffer is the same at every step
// with and without them.
#include "shell/marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/solver.h"
#include "platform/chance.h"
#include "platform/keyboard.h"
#include "platform/overlay.h"
#include "platform/screen.h"
#include "play/puzzle.h"
#include "shown_picture.h"
#include "support/program_run.h"

namespace tessal::shell {
namespace {

using test::MarkSeen;
using Keys = std::vector<platform::Input>;

const std::string kF1 = platform::ExtendedKey(platform::extended::kF1);
const std::string kF2 = platform::ExtendedKey(platform::extended::kF2);
const std::string kF3 = platform::ExtendedKey(platform::extended::kF3);

// Adapter class 3: the hint's frames yellow (14), the player's crosses white (15).
constexpr int kYellow = 14;
constexpr int kWhite = 15;

// A right click in the middle of square (x, y), file and row 1..8, whose interior runs from
// (82 + 17x, 26 + 17y) to (97 + 17x, 41 + 17y).
platform::Input RightClickOn(int x, int y) {
  return platform::RightClick{{90 + 17 * x, 34 + 17 * y}};
}

Keys Join(std::initializer_list<Keys> parts) {
  Keys all;
  for (const Keys& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class MarksTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    platform::SetFixedSeed(31);
  }

  // The squares crossed in what the player sees, as (file, row).
  std::vector<std::pair<int, int>> Crossed() {
    std::vector<std::pair<int, int>> out;
    for (int y = 1; y <= 8; ++y) {
      for (int x = 1; x <= 8; ++x) {
        if (test::MarkOn(backend.PresentedPixels(), platform::ScreenPixels(), x, y, kYellow,
                         kWhite) == MarkSeen::kRuledOut) {
          out.emplace_back(x, y);
        }
      }
    }
    return out;
  }

  // The keys that place every piece on a8: a wrong guess.
  static Keys WrongGuess() {
    Keys keys;
    for (char piece = '1'; piece <= '5'; ++piece) {
      keys.insert(keys.end(), {std::string(1, piece), "a", "8"});
    }
    return keys;
  }
};

using Squares = std::vector<std::pair<int, int>>;

// What the game shows and holds before one of its keys.
struct Seen {
  platform::Pixels pixels;
  play::Stage stage;
  int file1, rank1;
  friend bool operator==(const Seen&, const Seen&) = default;
};

TEST_F(MarksTest, ByKeyboardAndRightClickKeptThroughPanelsClearedWithTheBoard) {
  const Keys marked = {"2", kF3, "b", "7", RightClickOn(3, 3)};  // b7 and c6
  RunTo(marked);
  EXPECT_EQ(Crossed(), (Squares{{2, 2}, {3, 3}}));
  EXPECT_EQ(MarkedSquares(),
            (std::vector<int>{model::SquareIndex(2, 2), model::SquareIndex(3, 3)}));
  EXPECT_EQ(test::BoardReadable(backend.PresentedPixels(), platform::ScreenPixels()), "");

  // The same again takes the mark away; a right click off the board, or F3 with a key that is no
  // file letter or no rank digit, marks nothing and the key goes no further.
  RunTo(Join({marked, {kF3, "B", "7"}}));
  EXPECT_EQ(Crossed(), (Squares{{3, 3}}));
  EXPECT_EQ(MarkedSquares(), std::vector<int>{model::SquareIndex(3, 3)});
  RunTo(Join({marked, {platform::RightClick{{42, 50}}, kF3, "1", kF3, "c", "9", kF3, "x"}}));
  EXPECT_EQ(Crossed(), (Squares{{2, 2}, {3, 3}}));
  EXPECT_EQ(play::WaitingStage(), play::Stage::kPiece);
  EXPECT_EQ(play::GuessOf(1).file, 0) << "a key of the marking reached the game";
  EXPECT_FALSE(platform::PanelShown());

  // Kept through the help, a hint and a placed piece; a mark on the piece's square shows on it.
  RunTo(Join({marked, {kF1, "x", "x", kF2, "x", "1", "c", "6"}}));
  EXPECT_EQ(Crossed(), (Squares{{2, 2}, {3, 3}}));
  RunTo(Join({marked, {kF2}}));
  EXPECT_EQ(Crossed(), (Squares{{2, 2}, {3, 3}})) << "the hint hides the marks";

  // A wrong verdict clears the board, and the marks with it; marks made then are the new
  // board's.
  RunTo(Join({marked, WrongGuess(), {"x"}}));
  EXPECT_EQ(Crossed(), Squares{});
  EXPECT_EQ(MarkedSquares(), std::vector<int>{});
  RunTo(Join({marked, WrongGuess(), {"x", kF3, "h", "1"}}));
  EXPECT_EQ(Crossed(), (Squares{{8, 8}}));

  // The answer typed in: the next puzzle starts without marks.
  RunTo(Join({marked, {"\r"}}));
  const test::Position hidden = test::HiddenNow();
  RunTo(Join({marked, test::Keys(test::SolutionKeys(hidden))}));
  EXPECT_EQ(Crossed(), (Squares{{2, 2}, {3, 3}})) << "the verdict waits on the same board";
  RunTo(Join({marked, test::Keys(test::SolutionKeys(hidden)), {"x"}}));
  EXPECT_EQ(Crossed(), Squares{});
}

TEST_F(MarksTest, AtTheMenuThereIsNothingToMark) {
  RunTo({kF3, "b", RightClickOn(2, 2), "2"});  // "b" closes the prompt; 2 chooses the adapter
  EXPECT_NE(play::CurrentPuzzle(), 0);
  EXPECT_EQ(Crossed(), Squares{});
}

// A whole play — a wrong guess, the answer shown, the right one — with and without marks between
// its keys: before every key of the game the framebuffer, the stage and the entries are the
// same, and so is the end.
TEST_F(MarksTest, TheGameIsTheSameWithAndWithoutMarksAtEveryStep) {
  RunTo({"2", "\r"});
  const test::Position hidden = test::HiddenNow();
  Keys game = {"2"};
  for (const platform::Input& k : WrongGuess()) game.push_back(k);
  game.push_back("x");
  game.push_back("\r");
  for (const platform::Input& k : test::Keys(test::SolutionKeys(hidden))) game.push_back(k);
  game.push_back("x");
  game.push_back("3");

  auto play = [&](bool marking) {
    Keys keys;
    std::vector<bool> isGame;
    for (std::size_t i = 0; i < game.size(); ++i) {
      if (marking && i > 0) {
        const int x = static_cast<int>(i % 8) + 1;
        const int y = static_cast<int>(i * 3 % 8) + 1;
        const Keys marks = {kF3, std::string(1, static_cast<char>('a' + x - 1)),
                            std::string(1, static_cast<char>('0' + 9 - y)), RightClickOn(y, x)};
        keys.insert(keys.end(), marks.begin(), marks.end());
        isGame.insert(isGame.end(), marks.size(), false);
      }
      keys.push_back(game[i]);
      isGame.push_back(true);
    }
    std::vector<Seen> seen;
    std::size_t next = 0;
    backend.OnKey([&](const platform::Input&) {
      if (isGame[next++]) {
        seen.push_back({platform::ScreenPixels(), play::WaitingStage(), play::GuessOf(1).file,
                        play::GuessOf(1).rank});
      }
    });
    RunTo(keys);
    seen.push_back({platform::ScreenPixels(), play::WaitingStage(), play::GuessOf(1).file,
                    play::GuessOf(1).rank});
    backend.OnKey(nullptr);
    return seen;
  };
  const std::vector<Seen> plain = play(false);
  const std::vector<Seen> marked = play(true);
  ASSERT_EQ(plain.size(), game.size() + 1);
  ASSERT_EQ(marked.size(), plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_TRUE(marked[i] == plain[i]) << "the game differs before its key " << i;
  }
}

}  // namespace
}  // namespace tessal::shell
