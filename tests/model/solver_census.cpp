// The solver over all 48,000 puzzles, run by hand (build target solver_census): how many it
// solves, whether every step of every chain is sound, and how the puzzles fall into the grades.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "model/solver.h"
#include "support/solver_audit.h"

// Each allowed position is turned into its counts, solved from those counts alone, and then
// audited against the position itself, with the results added to running totals. The totals by
// technique and by grade come out as Markdown tables after the loop. The exit status is 0 only if
// every puzzle was solved and the audit found no problem.
int main() {
  using namespace tessal;
  const test::SolverAudit audit;
  const auto& all = test::AllowedPositions();
  int solved = 0;
  int unsound = 0;
  std::size_t steps = 0;
  std::size_t longest = 0;
  int grades[model::kGradeCount] = {};
  int hardest[model::kTechniqueCount] = {};
  int stepsBy[model::kTechniqueCount] = {};
  double seconds = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const model::BoardCounts counts = test::ReadingOrderCounts(all[i]);
    const auto start = std::chrono::steady_clock::now();
    const model::Solution solution = model::Solve(counts);
    // Only the call to Solve is timed; deriving the counts and auditing would otherwise swell the
    // average.
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    solved += solution.solved ? 1 : 0;
    const std::string problem = audit.Check(all[i], solution);
    if (!problem.empty()) {
      // Counts puzzles, not steps: one puzzle adds at most one, whatever the audit reports.
      ++unsound;
      std::printf("puzzle %zu: %s\n", i + 1, problem.c_str());
    }
    steps += solution.steps.size();
    longest = std::max(longest, solution.steps.size());
    // The maximum follows the enum's order, and a chain without steps stays at kZero. A five-step
    // chain adds five to stepsBy but one to hardest, so the hardest column sums to the number of
    // puzzles.
    model::Technique top = model::Technique::kZero;
    for (const auto& step : solution.steps) {
      top = std::max(top, step.technique);
      ++stepsBy[static_cast<int>(step.technique)];
    }
    ++hardest[static_cast<int>(top)];
    ++grades[static_cast<int>(solution.grade)];
  }
  std::printf("puzzles %zu, solved %d, with a step that does not follow %d\n", all.size(), solved,
              unsound);
  std::printf("steps %zu (%.2f a puzzle, at most %zu), solving %.1f us a puzzle on average\n",
              steps, static_cast<double>(steps) / static_cast<double>(all.size()), longest,
              1e6 * seconds / static_cast<double>(all.size()));
  std::printf("\n| Technique | Steps | Puzzles whose hardest step |\n|---|---:|---:|\n");
  for (int t = 0; t < model::kTechniqueCount; ++t) {
    std::printf("| %s | %d | %d |\n", model::TechniqueName(static_cast<model::Technique>(t)),
                stepsBy[t], hardest[t]);
  }
  std::printf("\n| Grade | Puzzles | Share |\n|---|---:|---:|\n");
  for (int g = 0; g < model::kGradeCount; ++g) {
    std::printf("| %s | %d | %.1f %% |\n", model::GradeName(static_cast<model::Grade>(g)),
                grades[g], 100.0 * grades[g] / static_cast<double>(all.size()));
  }
  return unsound == 0 && solved == static_cast<int>(all.size()) ? 0 : 1;
}
