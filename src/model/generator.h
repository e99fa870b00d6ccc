// The position generator: five hidden pieces by rejection sampling over square-code differences.
#pragma once

#include <cstdint>

namespace tessal::model {

// Fills HiddenPosition with a new position in which no two pieces conflict, drawing its random
// numbers from RandomUnit in a fixed order, so one random sequence always gives one position.
// Needs SquareCode built.
void GeneratePosition();

// Releases the table of forbidden code differences built by the last generation (after the
// correct guess of its puzzle).
void ReleaseForbiddenGap();

// Whether a generation's table of forbidden differences is currently held.
bool ForbiddenGapHeld();

// The 31 forbidden differences of two square codes, at indices 1..31, while the table is held;
// all 0 once released.
extern std::int16_t ForbiddenGap[32];

// Whether two squares, given by their codes, may not both hold a piece, by the same per-square
// lookup the generator's attempts use. Only meaningful while the table is held.
bool CodesConflict(int codeA, int codeB);

// How many attempts (pieces 2 to 5 drawn afresh) the last generation took.
std::uint32_t LastGenerationAttempts();

}  // namespace tessal::model
