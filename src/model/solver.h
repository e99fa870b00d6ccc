// The solver: works a puzzle out from its 64 counts alone, in steps a player can follow and check.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/board.h"
#include "model/grade.h"
#include "model/names.h"

namespace tessal::model {

// The count of every square in reading order: rank 8 first, files a to h within a rank, so
// square index 8 * (8 - rank) + (file - 1). The solver works on these and nothing else.
using BoardCounts = std::array<std::uint8_t, 64>;

inline constexpr int kSquareCount = 64;

constexpr int SquareIndex(int x, int y) {
  return 8 * (y - 1) + (x - 1);
}
constexpr int FileOfSquare(int square) {
  return square % 8 + 1;  // x, 1..8 for a..h
}
constexpr int RowOfSquare(int square) {
  return square / 8 + 1;  // y, 1..8 from the top
}

// The counts of the board as the model holds them now, in AttackCount.
BoardCounts CountsOnBoard();

// The counts five pieces show from these squares (x1, y1, ..., x5, y5 in PieceKind order, as
// HiddenPosition holds them), worked out without touching the board model.
BoardCounts CountsOfPosition(const std::array<std::int16_t, 2 * kPieceCount>& position);

// The techniques, easiest first. A step is named by the hardest one it needs.
enum class Technique : std::uint8_t {
  kZero,      // a hidden piece stands only on a 0 and shares no line with another
  kPattern,   // a piece attacks its whole pattern, so no square of it shows 0
  kSubtract,  // the marks of the placed pieces are taken off first
  kCount,     // a square showing n is attacked by exactly n pieces
  kTrial,     // one candidate followed to a contradiction
};
inline constexpr int kTechniqueCount = 5;

// "zero", "pattern", "subtract", "count", "trial".
const char* TechniqueName(Technique technique);

// Why a square is ruled out for a piece.
enum class Ruling : std::uint8_t {
  kShows,          // the square shows a number above 0
  kClash,          // it shares a line with, or is a knight's move from, a placed piece
  kLights,         // from it the piece would attack a square that shows 0
  kUsedUp,         // ... a square whose count the placed pieces already fill
  kTally,          // some square's count could not come out right with the piece there
  kNoRoom,         // another piece would have no square left
  kContradiction,  // following it through ends in a contradiction
};

struct Exclusion {
  int square;  // the square ruled out
  Ruling why;
  int witness = -1;         // the square whose count decides, if any
  std::uint8_t pieces = 0;  // bit k: piece k's square or squares are part of the reason
  bool tooMany = false;     // Tally: too many pieces would attack the witness (else too few)
  int least = 0;            // Tally: the fewest or the most pieces that could attack it
};

// One step of a chain: a single fact about one piece and everything it rests on.
struct SolveStep {
  Technique technique = Technique::kZero;
  int piece = King;
  int on = -1;                  // the square the piece stands on, or -1 ...
  std::vector<int> notOn;       // ... the squares it cannot stand on
  std::vector<int> reliesOn;    // squares whose counts the step reads, ascending
  std::vector<int> uses;        // earlier steps (0-based) whose facts it builds on, ascending
  std::vector<int> openBefore;  // the squares still open to the piece before this step
  std::vector<Exclusion> why;   // one reason for each square ruled out
  // Trial: the pieces the supposed square forces, as (piece, square), and the piece left
  // without a square at the end (0 when it is a count that fails).
  std::vector<std::array<int, 2>> forced;
  int stuck = 0;
};

struct Solution {
  std::vector<SolveStep> steps;
  bool solved = false;                        // the chain places all five pieces
  std::array<int, kPieceCount + 1> square{};  // square of each piece (index 1..5) once solved
  Grade grade = Grade::kEasy;
};

// Solves the puzzle these counts show. Reads nothing but `counts`. The solver tries a square
// and follows it through only when no technique up to `hardest` (at most Count) moves anything;
// tests lower it to make it try.
Solution Solve(const BoardCounts& counts, Technique hardest = Technique::kCount);

// The grade of a chain, from its hardest technique and its length.
Grade GradeOfChain(const std::vector<SolveStep>& steps);

// The sentence of a step, from its fact, its reasons and the counts: the step as a player can
// check it on the board. The solver does not write it (the page never shows it); what shows the
// steps in words asks for it.
std::string StepSentence(const SolveStep& step, const BoardCounts& counts);

}  // namespace tessal::model
