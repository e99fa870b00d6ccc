// The grade of a puzzle: named levels from the hardest technique its chain needs and its length.
#include "model/grade.h"

#include <array>
#include <cstdint>

#include "model/puzzle_number.h"
#include "model/solver.h"

namespace tessal::model {
namespace {

constexpr const char* kGradeNames[kGradeCount] = {"easy", "medium", "hard", "expert"};

}  // namespace

const char* GradeName(Grade grade) {
  return kGradeNames[static_cast<int>(grade)];
}

bool GradeFromName(const std::string& name, Grade& grade) {
  for (int g = 0; g < kGradeCount; ++g) {
    if (name == kGradeNames[g]) {
      grade = static_cast<Grade>(g);
      return true;
    }
  }
  return false;
}

// Easy: the 0s and the pieces' patterns alone. Medium: one step takes placed pieces' marks off
// first. Hard: two or more such steps, or a chain that must narrow pieces down before it can
// place one (more steps than pieces). Expert: a step counts attackers or follows a trial.
Grade GradeOfChain(const std::vector<SolveStep>& steps) {
  int subtracting = 0;
  for (const SolveStep& step : steps) {
    if (step.technique >= Technique::kCount) return Grade::kExpert;
    if (step.technique == Technique::kSubtract) ++subtracting;
  }
  if (subtracting >= 2 || steps.size() > kPieceCount) return Grade::kHard;
  return subtracting == 1 ? Grade::kMedium : Grade::kEasy;
}

Grade GradeOfPuzzle(int number) {
  // A puzzle's grade never changes, so each is worked out once a run: entry n - 1 holds puzzle
  // n's grade plus one, 0 until then.
  static std::array<std::uint8_t, kPuzzleCount> known{};
  std::uint8_t& entry = known[static_cast<std::size_t>(number - 1)];
  if (entry == 0) {
    entry = static_cast<std::uint8_t>(
        static_cast<int>(Solve(CountsOfPosition(PositionOfPuzzle(number))).grade) + 1);
  }
  return static_cast<Grade>(entry - 1);
}

}  // namespace tessal::model
