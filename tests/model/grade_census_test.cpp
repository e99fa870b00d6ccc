// The grades of all 48,000 puzzles, each solved from its counts alone: how many fall into each.
#include <gtest/gtest.h>

#include "model/solver.h"
#include "support/position_rules.h"
#include "support/solver_audit.h"

namespace tessal::model {
namespace {

// Every puzzle is solved, and the grades split 22,774 easy, 16,728 medium, 8,250 hard and
// 248 expert, as docs/SOLVER.md gives them.
TEST(GradeCensus, AllPuzzlesSolvedAndSplitIntoTheFourGrades) {
  const auto& all = test::AllowedPositions();
  ASSERT_EQ(all.size(), 48000u);
  int grades[kGradeCount] = {};
  int unsolved = 0;
  for (const auto& position : all) {
    const Solution solution = Solve(test::ReadingOrderCounts(position));
    unsolved += solution.solved ? 0 : 1;
    ++grades[static_cast<int>(solution.grade)];
  }
  EXPECT_EQ(unsolved, 0);
  EXPECT_EQ(grades[static_cast<int>(Grade::kEasy)], 22774);
  EXPECT_EQ(grades[static_cast<int>(Grade::kMedium)], 16728);
  EXPECT_EQ(grades[static_cast<int>(Grade::kHard)], 8250);
  EXPECT_EQ(grades[static_cast<int>(Grade::kExpert)], 248);
}

}  // namespace
}  // namespace tessal::model
