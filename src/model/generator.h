// The position generator: five hidden pieces by rejection sampling over square-code differences.
#pragma once

#include <array>
#include <cstdint>

namespace tessal::model {

// Every difference of two square codes whose squares share a file, a rank or a diagonal or are a
// knight's move apart (0 is the square itself). Because codes run on from the bottom of one file
// to the top of the next, a few pairs that do not attack each other share these differences and
// are forbidden too (A1 and B8, for one). ForbiddenGap holds these values while a generation's
// table is held.
inline constexpr std::array<std::int16_t, 31> kForbiddenGaps = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 14, 15, 16, 17, 18,
    21, 24, 27, 28, 32, 35, 36, 40, 42, 45, 48, 49, 54, 56, 63};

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
