// The first puzzle chosen by number: its position is set, its draws and everything after it stay.
#include <gtest/gtest.h>

#include <string>

#include "model/board.h"
#include "model/generator.h"
#include "model/solver.h"
#include "platform/chance.h"
#include "platform/headless_backend.h"
#include "play/puzzle.h"
#include "shell/program.h"
#include "support/position_rules.h"
#include "support/program_run.h"

namespace tessal::shell {
namespace {

using test::Keys;

constexpr std::uint32_t kSeed = 4242;

// Puzzle 1 and puzzle 48,000, square by square.
const test::Position kPuzzleOne = {{{1, 1}, {2, 4}, {3, 7}, {5, 2}, {6, 5}}};
const test::Position kPuzzleLast = {{{8, 8}, {7, 5}, {6, 2}, {4, 7}, {3, 4}}};

test::Position Hidden() {
  test::Position p{};
  for (int k = 0; k < 5; ++k) {
    p[k] = test::Square{model::HiddenPosition[2 * k], model::HiddenPosition[2 * k + 1]};
  }
  return p;
}

test::Counts Shown() {
  test::Counts counts{};
  for (int x = 1; x <= 8; ++x) {
    for (int y = 1; y <= 8; ++y) {
      counts[test::CountIndex(x, y)] = static_cast<std::uint8_t>(model::AttackCount[x][y]);
    }
  }
  return counts;
}

// The keys that enter a position: piece, file letter, rank digit for each piece.
std::string SolutionKeys(const test::Position& p) {
  std::string keys;
  for (int k = 0; k < 5; ++k) {
    keys += static_cast<char>('1' + k);
    keys += static_cast<char>('a' + p[k].x - 1);
    keys += static_cast<char>('0' + 9 - p[k].y);
  }
  return keys;
}

class FirstPuzzleTest : public test::HeadlessTest {
 protected:
  // A run from a fresh start with the seed, the keys and the first puzzle.
  platform::ProgramEnd RunWith(const std::string& keys, int firstPuzzle) {
    platform::ResetChance();
    platform::SetFixedSeed(kSeed);
    backend = platform::HeadlessBackend(Keys(keys));
    return RunProgram(firstPuzzle);
  }
};

TEST_F(FirstPuzzleTest, TheChosenPositionIsHiddenAndCountedWithTheSameDraws) {
  RunWith("2", 0);
  const test::Position drawn = Hidden();
  const auto drawnNumbers = platform::RandomNumbersDrawn();

  for (const auto& [number, position] : {std::pair{1, kPuzzleOne}, std::pair{48000, kPuzzleLast}}) {
    const auto end = RunWith("2", number);
    EXPECT_EQ(end.reason, platform::EndReason::kKeysRanOut);
    EXPECT_EQ(Hidden(), position) << number;
    EXPECT_EQ(Shown(), test::CountsOf(position)) << number;
    EXPECT_EQ(play::CurrentPuzzle(), number);
    // The generation ran as always: the same random numbers drawn, its table held.
    EXPECT_EQ(platform::RandomNumbersDrawn(), drawnNumbers) << number;
    EXPECT_TRUE(model::ForbiddenGapHeld());
  }
  EXPECT_NE(drawn, kPuzzleOne);
}

TEST_F(FirstPuzzleTest, AfterItsCorrectGuessThePuzzlesAreTheSeedsOwn) {
  // The seed's own first puzzle, then its second after a correct guess.
  RunWith("2", 0);
  const std::string firstKeys = SolutionKeys(Hidden());
  RunWith("2" + firstKeys + "x", 0);
  const test::Position second = Hidden();
  const int secondNumber = play::CurrentPuzzle();
  ASSERT_TRUE(test::Allowed(second));

  // Puzzle 1 first: solved, the next puzzle is the seed's second.
  RunWith("2" + SolutionKeys(kPuzzleOne) + "x", 1);
  EXPECT_EQ(Hidden(), second);
  EXPECT_EQ(play::CurrentPuzzle(), secondNumber);

  // A wrong guess keeps puzzle 1.
  RunWith("2" + SolutionKeys(kPuzzleLast) + "x", 1);
  EXPECT_EQ(Hidden(), kPuzzleOne);
}

TEST_F(FirstPuzzleTest, TheCaptionNamesEachPuzzleWhenItsBoardIsShown) {
  RunWith("2", 0);
  const int drawn = play::CurrentPuzzle();
  RunWith("", 1);
  EXPECT_TRUE(backend.Captions().empty()) << "a caption before any board";

  RunWith("2" + SolutionKeys(kPuzzleOne) + "x", 1);
  const auto& captions = backend.Captions();
  ASSERT_EQ(captions.size(), 2u);
  // Puzzle 1 needs nothing but the 0s and the pieces' patterns: easy.
  EXPECT_EQ(captions[0],
            (platform::Caption{1, "Tessal generator \u2014 puzzle 1 (easy)", "Puzzle 1 (easy)"}));
  const std::string second = std::to_string(play::CurrentPuzzle()) + " (" +
                             model::GradeName(model::GradeOfPuzzle(play::CurrentPuzzle())) + ")";
  EXPECT_EQ(captions[1],
            (platform::Caption{play::CurrentPuzzle(), "Tessal generator \u2014 puzzle " + second,
                               "Puzzle " + second}));
  EXPECT_NE(drawn, 1);
}

}  // namespace
}  // namespace tessal::shell
