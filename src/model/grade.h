// The grades of the puzzles, by the hardest reasoning the solver's chain needs, and their names.
#pragma once

#include <cstdint>
#include <string>

namespace tessal::model {

// The grade of a puzzle, easiest first.
enum class Grade : std::uint8_t { kEasy, kMedium, kHard, kExpert };
inline constexpr int kGradeCount = 4;

// "easy", "medium", "hard", "expert".
const char* GradeName(Grade grade);
// The grade of that name, or false.
bool GradeFromName(const std::string& name, Grade& grade);

// The grade of puzzle `number` (a puzzle number): that of the chain solved from its counts.
Grade GradeOfPuzzle(int number);

}  // namespace tessal::model
