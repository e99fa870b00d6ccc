// The position generator: draw order, the conflict rule and the positions it produces.
#include "model/generator.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "model/attacks.h"
#include "model/board.h"
#include "platform/chance.h"

namespace tessal::model {
namespace {

using Position = std::array<std::int16_t, 10>;

// The rule, written out independently of the generator.
constexpr int kGaps[31] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 14, 15, 16, 17, 18,
                           21, 24, 27, 28, 32, 35, 36, 40, 42, 45, 48, 49, 54, 56, 63};

bool GapForbidden(int codeA, int codeB) {
  for (int gap : kGaps) {
    if (std::abs(codeA - codeB) == gap) return true;
  }
  return false;
}

int Code(int x, int y) {
  return 100 + 8 * (x - 1) + y;
}

bool ChessConflict(int xa, int ya, int xb, int yb) {
  const int dx = std::abs(xa - xb);
  const int dy = std::abs(ya - yb);
  return dx == 0 || dy == 0 || dx == dy || (dx == 1 && dy == 2) || (dx == 2 && dy == 1);
}

// The number r for which floor(8r + 1) is the coordinate c, in the middle of its range.
double NumberFor(int c) {
  return (c - 0.5) / 8.0;
}

void ScriptCoordinates(const std::vector<int>& coordinates) {
  std::vector<double> numbers;
  for (int c : coordinates) numbers.push_back(NumberFor(c));
  platform::ScriptRandomNumbers(std::move(numbers));
}

Position Hidden() {
  Position p;
  for (int i = 0; i < 10; ++i) p[i] = HiddenPosition[i];
  return p;
}

class GeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetChance();
    ResetBoardModel();
    BuildSquareCodes();
    ReleaseForbiddenGap();
  }
  void TearDown() override {
    platform::ResetChance();
    ReleaseForbiddenGap();
  }
};

// The generator as the rule states it, branch by branch, for comparing draw orders.
Position ReferencePosition() {
  auto coordinate = [] {
    return static_cast<std::int16_t>(std::floor(platform::RandomUnit() * 8.0 + 1.0));
  };
  Position p;
  for (auto& v : p) v = coordinate();
  auto code = [&p](int piece) { return Code(p[2 * piece - 2], p[2 * piece - 1]); };
  for (;;) {
    bool placed = true;
    for (int piece = 2; piece <= 5 && placed; ++piece) {
      p[2 * piece - 2] = coordinate();
      p[2 * piece - 1] = coordinate();
      for (int other = 1; other < piece; ++other) {
        if (GapForbidden(code(piece), code(other))) placed = false;
      }
    }
    if (placed) return p;
  }
}

TEST_F(GeneratorTest, ScriptedCoordinatesGiveTheWorkedPosition) {
  // The eight first draws of pieces 2 to 5 all name the King's square: they must be replaced.
  ScriptCoordinates({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 4, 3, 5, 2, 4, 3, 7, 5, 2, 6, 5});
  GeneratePosition();
  // King A8, Queen B5, Bishop C2, Knight E7, Rook F4.
  EXPECT_EQ(Hidden(), (Position{1, 1, 2, 4, 3, 7, 5, 2, 6, 5}));
  EXPECT_EQ(platform::RandomNumbersDrawn(), 22u);
  EXPECT_EQ(LastGenerationAttempts(), 2u);
  EXPECT_TRUE(ForbiddenGapHeld());
}

// A conflict of piece k with any one earlier piece j sends the generator back to piece 2.
TEST_F(GeneratorTest, EveryConflictRestartsAtTheQueen) {
  const Position target{1, 1, 2, 4, 3, 7, 5, 2, 6, 5};
  for (int piece = 2; piece <= 5; ++piece) {
    for (int earlier = 1; earlier < piece; ++earlier) {
      SCOPED_TRACE(testing::Message() << "piece " << piece << " against piece " << earlier);
      // A square in conflict with the earlier piece only.
      int sx = 0, sy = 0;
      for (int x = 1; x <= 8 && sx == 0; ++x) {
        for (int y = 1; y <= 8 && sx == 0; ++y) {
          bool onlyThatOne = true;
          for (int j = 1; j < piece; ++j) {
            const bool forbidden =
                GapForbidden(Code(x, y), Code(target[2 * j - 2], target[2 * j - 1]));
            if (forbidden != (j == earlier)) onlyThatOne = false;
          }
          if (onlyThatOne) {
            sx = x;
            sy = y;
          }
        }
      }
      ASSERT_NE(sx, 0);
      std::vector<int> script(target.begin(), target.end());
      for (int j = 2; j < piece; ++j)
        script.insert(script.end(), {target[2 * j - 2], target[2 * j - 1]});
      script.insert(script.end(), {sx, sy});
      script.insert(script.end(), target.begin() + 2, target.end());
      platform::ResetChance();
      ScriptCoordinates(script);
      GeneratePosition();
      EXPECT_EQ(Hidden(), target);
      EXPECT_EQ(platform::RandomNumbersDrawn(), script.size());
      EXPECT_EQ(LastGenerationAttempts(), 2u);
    }
  }
}

TEST_F(GeneratorTest, CoordinatesCoverTheWholeRangeOfNumbers) {
  struct Case {
    double r;
    int coordinate;
  };
  const Case cases[] = {
      {0.0, 1},
      {0.125 - 0x1p-24, 1},
      {0.125, 2},
      {0.5, 5},
      {0.875 - 0x1p-24, 7},
      {0.875, 8},
      {1.0 - 0x1p-24, 8},  // the largest number RandomUnit gives
      {std::nextafter(1.0, 0.0), 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    platform::ResetChance();
    platform::ScriptRandomNumbers({c.r, c.r});
    GeneratePosition();
    EXPECT_EQ(HiddenPosition[HiddenX(King)], c.coordinate);
    EXPECT_EQ(HiddenPosition[HiddenY(King)], c.coordinate);
  }
}

// Same seed, same position, same count of numbers as the rule followed step by step.
TEST_F(GeneratorTest, DrawsInTheSameOrderAsTheRule) {
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    platform::ResetChance();
    platform::SetFixedSeed(seed);
    platform::SeedFromClock();
    const Position expected = ReferencePosition();
    const auto expectedDraws = platform::RandomNumbersDrawn();
    platform::ResetChance();
    platform::SetFixedSeed(seed);
    platform::SeedFromClock();
    GeneratePosition();
    EXPECT_EQ(Hidden(), expected);
    EXPECT_EQ(platform::RandomNumbersDrawn(), expectedDraws);
  }
}

TEST_F(GeneratorTest, TableIsHeldFromGenerationUntilReleased) {
  EXPECT_FALSE(ForbiddenGapHeld());
  platform::SetFixedSeed(5);
  platform::SeedFromClock();
  GeneratePosition();
  ASSERT_TRUE(ForbiddenGapHeld());
  for (int i = 1; i <= 31; ++i) EXPECT_EQ(ForbiddenGap[i], kGaps[i - 1]) << i;
  ReleaseForbiddenGap();
  EXPECT_FALSE(ForbiddenGapHeld());
  for (int i = 1; i <= 31; ++i) EXPECT_EQ(ForbiddenGap[i], 0) << i;

  // The next puzzle starts from ten new draws and holds a table again.
  const Position solved = Hidden();
  const auto before = platform::RandomNumbersDrawn();
  GeneratePosition();
  EXPECT_TRUE(ForbiddenGapHeld());
  EXPECT_GE(platform::RandomNumbersDrawn() - before, 18u);
  EXPECT_NE(Hidden(), solved);
}

// The table holds exactly the code differences of squares that attack each other in chess.
TEST_F(GeneratorTest, TableHoldsTheDifferencesOfChessConflicts) {
  GeneratePosition();
  std::set<int> chessGaps;
  for (int xa = 1; xa <= 8; ++xa)
    for (int ya = 1; ya <= 8; ++ya)
      for (int xb = 1; xb <= 8; ++xb)
        for (int yb = 1; yb <= 8; ++yb)
          if (ChessConflict(xa, ya, xb, yb))
            chessGaps.insert(std::abs(SquareCode[xa][ya] - SquareCode[xb][yb]));
  std::set<int> table(ForbiddenGap + 1, ForbiddenGap + 32);
  EXPECT_EQ(table.size(), 31u);
  EXPECT_EQ(table, chessGaps);
}

// Over every pair of squares: the generator's lookup is the gap rule, which forbids every chess
// conflict and exactly 20 further placements (each with its negative).
TEST_F(GeneratorTest, ConflictRuleOverAllPairsOfSquares) {
  GeneratePosition();
  const std::set<std::pair<int, int>> extra = {
      {1, -7}, {1, -6}, {1, -5}, {1, -4}, {1, -3}, {1, 6},  {1, 7}, {2, -7}, {2, -6}, {2, 5},
      {3, -7}, {3, -6}, {3, 4},  {4, -5}, {4, 3},  {5, -4}, {5, 2}, {6, -3}, {6, 1},  {7, -2}};
  std::set<std::pair<int, int>> extraFound;
  for (int xa = 1; xa <= 8; ++xa) {
    for (int ya = 1; ya <= 8; ++ya) {
      for (int xb = 1; xb <= 8; ++xb) {
        for (int yb = 1; yb <= 8; ++yb) {
          const int a = SquareCode[xa][ya];
          const int b = SquareCode[xb][yb];
          const bool conflict = CodesConflict(a, b);
          ASSERT_EQ(conflict, GapForbidden(a, b)) << a << " " << b;
          if (ChessConflict(xa, ya, xb, yb)) {
            ASSERT_TRUE(conflict) << a << " " << b;
          } else if (conflict) {
            const int sign = xb > xa ? 1 : -1;  // each placement with its negative
            extraFound.insert({sign * (xb - xa), sign * (yb - ya)});
          }
        }
      }
    }
  }
  EXPECT_EQ(extraFound, extra);
  EXPECT_TRUE(CodesConflict(SquareCode[1][8], SquareCode[2][1]));  // A1 and B8
  EXPECT_TRUE(CodesConflict(SquareCode[1][6], SquareCode[6][1]));  // A3 and F8
}

// 400 sets of five squares, 48,000 positions; the King square admits 384 to 1,392 completions.
TEST_F(GeneratorTest, ConflictRuleAllowsFourHundredSets) {
  GeneratePosition();
  std::vector<int> codes;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y) codes.push_back(SquareCode[x][y]);

  int sets = 0;
  std::vector<int> chosen;
  auto extend = [&](auto& self, std::size_t from) -> void {
    if (chosen.size() == 5) {
      ++sets;
      return;
    }
    for (std::size_t i = from; i < codes.size(); ++i) {
      bool allowed = true;
      for (int c : chosen) allowed = allowed && !CodesConflict(c, codes[i]);
      if (!allowed) continue;
      chosen.push_back(codes[i]);
      self(self, i + 1);
      chosen.pop_back();
    }
  };
  extend(extend, 0);
  EXPECT_EQ(sets, 400);

  // Ordered completions (Queen, Bishop, Knight, Rook) of each King square.
  int positions = 0;
  int fewest = 1 << 30, most = 0;
  std::set<int> fewestAt, mostAt;
  for (int king : codes) {
    int completions = 0;
    chosen = {king};
    auto order = [&](auto& self) -> void {
      if (chosen.size() == 5) {
        ++completions;
        return;
      }
      for (int c : codes) {
        bool allowed = true;
        for (int o : chosen) allowed = allowed && !CodesConflict(o, c);
        if (!allowed) continue;
        chosen.push_back(c);
        self(self);
        chosen.pop_back();
      }
    };
    order(order);
    positions += completions;
    if (completions < fewest) {
      fewest = completions;
      fewestAt.clear();
    }
    if (completions == fewest) fewestAt.insert(king);
    if (completions > most) {
      most = completions;
      mostAt.clear();
    }
    if (completions == most) mostAt.insert(king);
  }
  EXPECT_EQ(positions, 48000);
  EXPECT_EQ(fewest, 384);
  EXPECT_EQ(most, 1392);
  // B7, B6, G3, G2 and A8, A7, H2, H1.
  EXPECT_EQ(fewestAt, (std::set<int>{Code(2, 2), Code(2, 3), Code(7, 6), Code(7, 7)}));
  EXPECT_EQ(mostAt, (std::set<int>{Code(1, 1), Code(1, 2), Code(8, 7), Code(8, 8)}));
}

// Positions from many seeds: no two pieces in conflict, and counts of 0 on the hidden squares.
TEST_F(GeneratorTest, GeneratedPositionsAreConflictFreeAndCountZeroOnHiddenSquares) {
  std::uint64_t attempts = 0;
  std::uint64_t numbers = 0;
  constexpr int kSeeds = 200;
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(seed);
    platform::ResetChance();
    platform::SetFixedSeed(seed);
    platform::SeedFromClock();
    GeneratePosition();
    attempts += LastGenerationAttempts();
    numbers += platform::RandomNumbersDrawn();
    for (int a = 1; a <= 5; ++a) {
      const int xa = HiddenPosition[HiddenX(a)], ya = HiddenPosition[HiddenY(a)];
      ASSERT_TRUE(xa >= 1 && xa <= 8 && ya >= 1 && ya <= 8);
      for (int b = a + 1; b <= 5; ++b) {
        const int xb = HiddenPosition[HiddenX(b)], yb = HiddenPosition[HiddenY(b)];
        EXPECT_FALSE(ChessConflict(xa, ya, xb, yb)) << a << " " << b;
        EXPECT_FALSE(GapForbidden(Code(xa, ya), Code(xb, yb))) << a << " " << b;
      }
    }
    ClearAttackCounts();
    MarkAllPieces();
    for (int piece = 1; piece <= 5; ++piece)
      EXPECT_EQ(AttackCount[HiddenPosition[HiddenX(piece)]][HiddenPosition[HiddenY(piece)]], 0);
    for (int x = 1; x <= 8; ++x)
      for (int y = 1; y <= 8; ++y) EXPECT_LE(AttackCount[x][y], 5);
    ReleaseForbiddenGap();
  }
  // About 24,500 attempts and 72,000 numbers a puzzle; the seeds are fixed, so this is exact.
  EXPECT_NEAR(static_cast<double>(attempts) / kSeeds, 24500.0, 4000.0);
  EXPECT_NEAR(static_cast<double>(numbers) / kSeeds, 72000.0, 12000.0);
}

// The King's square comes from the first two numbers of each puzzle and is uniform.
TEST_F(GeneratorTest, KingSquareIsUniform) {
  constexpr int kPuzzles = 1280;
  platform::SetFixedSeed(424242);
  platform::SeedFromClock();
  int seen[9][9] = {};
  for (int i = 0; i < kPuzzles; ++i) {
    GeneratePosition();
    ++seen[HiddenPosition[HiddenX(King)]][HiddenPosition[HiddenY(King)]];
    ReleaseForbiddenGap();
  }
  const double expected = kPuzzles / 64.0;
  double chiSquare = 0.0;
  for (int x = 1; x <= 8; ++x) {
    for (int y = 1; y <= 8; ++y) {
      EXPECT_GT(seen[x][y], 0) << x << "," << y;
      chiSquare += (seen[x][y] - expected) * (seen[x][y] - expected) / expected;
    }
  }
  EXPECT_LT(chiSquare, 103.4);  // 63 degrees of freedom, p = 0.001
}

}  // namespace
}  // namespace tessal::model
