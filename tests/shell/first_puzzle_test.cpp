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

using test::HiddenNow;
using test::Keys;
using test::SolutionKeys;

constexpr std::uint32_t kSeed = 4242;

// Puzzle 1 and puzzle 48,000, square by square.
const test::Position kPuzzleOne = {{{1, 1}, {2, 4}, {3, 7}, {5, 2}, {6, 5}}};
const test::Position kPuzzleLast = {{{8, 8}, {7, 5}, {6, 2}, {4, 7}, {3, 4}}};

test::Counts Shown() {
  test::Counts counts{};
  for (int x = 1; x <= 8; ++x) {
    for (int y = 1; y <= 8; ++y) {
      counts[test::CountIndex(x, y)] = static_cast<std::uint8_t>(model::AttackCount[x][y]);
    }
  }
  return counts;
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
  const test::Position drawn = test::HiddenNow();
  const auto drawnNumbers = platform::RandomNumbersDrawn();

  for (const auto& [number, position] : {std::pair{1, kPuzzleOne}, std::pair{48000, kPuzzleLast}}) {
    const auto end = RunWith("2", number);
    EXPECT_EQ(end.reason, platform::EndReason::kKeysRanOut);
    EXPECT_EQ(test::HiddenNow(), position) << number;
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
  const std::string firstKeys = test::SolutionKeys(test::HiddenNow());
  RunWith("2" + firstKeys + "x", 0);
  const test::Position second = test::HiddenNow();
  const int secondNumber = play::CurrentPuzzle();
  ASSERT_TRUE(test::Allowed(second));

  // Puzzle 1 first: solved, the next puzzle is the seed's second.
  RunWith("2" + test::SolutionKeys(kPuzzleOne) + "x", 1);
  EXPECT_EQ(test::HiddenNow(), second);
  EXPECT_EQ(play::CurrentPuzzle(), secondNumber);

  // A wrong guess keeps puzzle 1.
  RunWith("2" + test::SolutionKeys(kPuzzleLast) + "x", 1);
  EXPECT_EQ(test::HiddenNow(), kPuzzleOne);
}

TEST_F(FirstPuzzleTest, TheCaptionNamesEachPuzzleWhenItsBoardIsShown) {
  RunWith("2", 0);
  const int drawn = play::CurrentPuzzle();
  RunWith("", 1);
  EXPECT_TRUE(backend.Captions().empty()) << "a caption before any board";

  RunWith("2" + test::SolutionKeys(kPuzzleOne) + "x", 1);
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
