// Puzzle numbers and the puzzle of the day, checked against the rules worked out afresh.
#include "model/puzzle_number.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <tuple>

#include "model/board.h"
#include "model/daily_puzzle.h"
#include "model/generator.h"
#include "platform/chance.h"
#include "support/position_rules.h"

namespace tessal::model {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

// Entries come in x, y pairs with the King first, so the Queen (k = 1) is read from entries 2 and
// 3.
test::Position ToOracle(const PuzzlePosition& p) {
  test::Position out{};
  for (int k = 0; k < 5; ++k) out[k] = test::Square{p[2 * k], p[2 * k + 1]};
  return out;
}

PuzzlePosition FromOracle(const test::Position& p) {
  PuzzlePosition out{};
  for (int k = 0; k < 5; ++k) {
    out[2 * k] = static_cast<std::int16_t>(p[k].x);
    out[2 * k + 1] = static_cast<std::int16_t>(p[k].y);
  }
  return out;
}

// The tuple of square codes the numbering orders by: 100 + 8(x - 1) + y, King first.
std::array<int, 5> Codes(const PuzzlePosition& p) {
  std::array<int, 5> codes{};
  for (int k = 0; k < 5; ++k) codes[k] = 100 + 8 * (p[2 * k] - 1) + p[2 * k + 1];
  return codes;
}

// A position from squares written as on the board: file letter, rank digit.
PuzzlePosition Named(const char* (&&squares)[5]) {
  PuzzlePosition out{};
  for (int k = 0; k < 5; ++k) {
    // For "e7" this gives x = 5 and y = 9 - 7 = 2, since rows count from the top. Nothing is range
    // checked: "i4" becomes x = 9, which the off-board case below relies on.
    out[2 * k] = static_cast<std::int16_t>(squares[k][0] - 'a' + 1);
    out[2 * k + 1] = static_cast<std::int16_t>(9 - (squares[k][1] - '0'));
  }
  return out;
}

TEST(PuzzleNumberTest, EveryNumberIsOneAllowedPositionInIncreasingOrderAndBack) {
  std::array<int, 5> previous{};
  for (int n = 1; n <= kPuzzleCount; ++n) {
    const PuzzlePosition position = PositionOfPuzzle(n);
    ASSERT_TRUE(test::Allowed(ToOracle(position))) << "puzzle " << n;
    const auto codes = Codes(position);
    if (n > 1) {
      // Arrays compare element by element, so the King's code decides first and the Rook's last.
      // Puzzles 1 and 2 differ only in the Rook, F4 = 145 against G4 = 153. The strict comparison
      // also rules out one position under two numbers.
      ASSERT_LT(previous, codes) << "puzzle " << n;
    }
    previous = codes;
    ASSERT_EQ(PuzzleOfPosition(position), n);
  }
}

TEST(PuzzleNumberTest, EveryAllowedPositionHasItsOwnNumber) {
  const auto& allowed = test::AllowedPositions();
  ASSERT_EQ(allowed.size(), 48000u);
  // 48,000 distinct values, each a valid puzzle number, mean that none is shared or left out.
  std::set<int> numbers;
  for (const test::Position& position : allowed) {
    const int n = PuzzleOfPosition(FromOracle(position));
    ASSERT_TRUE(IsPuzzleNumber(n));
    ASSERT_EQ(ToOracle(PositionOfPuzzle(n)), position);
    numbers.insert(n);
  }
  EXPECT_EQ(numbers.size(), 48000u);
}

// The last puzzle is the first turned by 180 degrees. That turn maps a code c to 265 - c, which
// keeps every gap and reverses the order.
TEST(PuzzleNumberTest, NamedPuzzles) {
  const struct {
    int number;
    PuzzlePosition position;
  } cases[] = {
      {1, Named({"a8", "b5", "c2", "e7", "f4"})},
      {2, Named({"a8", "b5", "c2", "e7", "g4"})},
      {48000, Named({"h1", "g4", "f7", "d2", "c5"})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PositionOfPuzzle(c.number), c.position) << c.number;
    EXPECT_EQ(PuzzleOfPosition(c.position), c.number);
  }
}

// Zero is the answer for "no number", so it must not itself count as a puzzle number.
TEST(PuzzleNumberTest, PositionsThatCannotBeHiddenHaveNoNumber) {
  const PuzzlePosition cases[] = {
      Named({"a1", "b8", "d4", "f3", "h6"}),  // A1 and B8: a forbidden gap, though no attack
      Named({"a8", "a8", "c2", "e7", "f4"}),  // two pieces on one square
      Named({"a8", "b5", "c2", "e7", "f5"}),  // Rook on the Queen's rank
      Named({"a8", "b5", "c2", "e7", "i4"}),  // off the board
      PuzzlePosition{},                       // nothing at all
  };
  for (const auto& position : cases) EXPECT_EQ(PuzzleOfPosition(position), 0);
  EXPECT_FALSE(IsPuzzleNumber(0));
  EXPECT_FALSE(IsPuzzleNumber(48001));
  EXPECT_TRUE(IsPuzzleNumber(48000));
}

TEST(PuzzleNumberTest, HiddenPositionByNumberAndGeneratedPositionsHaveNumbers) {
  ResetBoardModel();
  SetHiddenPuzzle(2);
  EXPECT_EQ(HiddenPosition[HiddenX(Rook)], 7);  // G4
  EXPECT_EQ(HiddenPosition[HiddenY(Rook)], 5);
  EXPECT_EQ(HiddenPuzzle(), 2);

  BuildSquareCodes();
  // The seed is fixed before seeding, so every run checks the same twenty positions.
  platform::SetFixedSeed(12345);
  platform::SeedFromClock();
  for (int i = 0; i < 20; ++i) {
    GeneratePosition();
    EXPECT_TRUE(IsPuzzleNumber(HiddenPuzzle()));
    // Each generation holds the gap table again, so it is released before the next one.
    ReleaseForbiddenGap();
  }
  // The random source and the board are shared global state; resetting both keeps the fixed seed
  // and the last position from reaching other tests.
  platform::ResetChance();
  ResetBoardModel();
}

// Each day moves 7,919 numbers on from 1 January 2026, wrapping at 48,000. 1 January 2027 is 365
// days later: 365 * 7,919 = 2,890,435, which leaves 10,435, plus 1 is 10,436. Dates before the
// start must wrap upwards instead of going negative.
TEST(DailyPuzzleTest, DatesGiveTheirNumbers) {
  const struct {
    year_month_day date;
    int number;
  } cases[] = {
      {year{2026} / 1 / 1, 1},    {year{2026} / 12 / 23, 35165}, {year{2027} / 1 / 1, 10436},
      {year{2026} / 1 / 2, 7920}, {year{2025} / 12 / 31, 40082},  // (-7,919 mod 48,000) + 1
  };
  for (const auto& c : cases) EXPECT_EQ(DailyPuzzle(c.date), c.number);
}

// The step 7,919 is prime and does not divide 48,000, so the sequence visits every number before
// it repeats.
TEST(DailyPuzzleTest, FortyEightThousandDaysInARowNeverRepeat) {
  std::set<int> seen;
  std::chrono::sys_days date{year{2026} / 1 / 1};
  for (int i = 0; i < kPuzzleCount; ++i, date += std::chrono::days{1}) {
    const int n = DailyPuzzle(year_month_day{date});
    ASSERT_TRUE(IsPuzzleNumber(n));
    seen.insert(n);
  }
  EXPECT_EQ(seen.size(), 48000u);
  // The loop has left date 48,000 days after the start, where the cycle begins again at puzzle 1.
  EXPECT_EQ(DailyPuzzle(year_month_day{date}), 1);
}

}  // namespace
}  // namespace tessal::model
