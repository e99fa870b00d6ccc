// The position generator: five hidden pieces by rejection sampling over square-code differences.
#include "model/generator.h"

#include <cstdlib>

#include "model/board.h"
#include "platform/chance.h"

namespace tessal::model {

std::int16_t ForbiddenGap[32];

namespace {

constexpr int kFirstCode = 101;  // SquareCode of A8; the codes run 101..164.

bool gapHeld = false;
std::uint32_t lastAttempts = 0;

// The attempts test membership with one shift: bit t of SquareConflicts[s] is set when the squares
// with code offsets s and t (code - kFirstCode) may not both hold a piece. Derived from
// ForbiddenGap each time it is built.
std::uint64_t SquareConflicts[64];

void BuildForbiddenGap() {
  for (int i = 1; i <= 31; ++i) ForbiddenGap[i] = kForbiddenGaps[i - 1];
  std::uint64_t gaps = 0;      // bit d: difference d forbidden
  std::uint64_t reversed = 0;  // bit 63 - d: the same, mirrored
  for (int i = 1; i <= 31; ++i) {
    gaps |= std::uint64_t{1} << ForbiddenGap[i];
    reversed |= std::uint64_t{1} << (63 - ForbiddenGap[i]);
  }
  // s + d lands on bit s + d of gaps << s; s - d on bit s - d of reversed >> (63 - s).
  for (int s = 0; s < 64; ++s) SquareConflicts[s] = (gaps << s) | (reversed >> (63 - s));
  gapHeld = true;
}

// The table itself, value by value, for the final check of the ten pairs.
bool GapForbidden(int a, int b) {
  const int gap = std::abs(a - b);
  for (int i = 1; i <= 31; ++i) {
    if (ForbiddenGap[i] == gap) return true;
  }
  return false;
}

// floor(r * 8.0 + 1.0), exactly, for every r in [0, 1): r * 8.0 is exact in double precision and
// below 8, and floor(v + 1) = floor(v) + 1. Adding the 1.0 in floating point first could round up
// to 9: in single precision it does for the largest r RandomUnit gives, 1 - 2^-24. The product is
// not negative, so truncation is the floor.
std::int16_t Coordinate(double r) {
  return static_cast<std::int16_t>(static_cast<int>(r * 8.0) + 1);
}

// Coordinate(r) - 1, 0..7, without the round trip through a 16-bit value.
unsigned CoordinateIndex(double r) {
  return static_cast<unsigned>(static_cast<int>(r * 8.0));
}

int CodeOffset(int piece) {
  return SquareCode[HiddenPosition[HiddenX(piece)]][HiddenPosition[HiddenY(piece)]] - kFirstCode;
}

bool AllPairsAllowed() {
  for (int a = 1; a <= kPieceCount; ++a) {
    for (int b = a + 1; b <= kPieceCount; ++b) {
      if (GapForbidden(CodeOffset(a), CodeOffset(b))) return false;
    }
  }
  return true;
}

// Draws pieces 2 to 5 afresh until one attempt places them all; returns the attempts taken.
// blocked[k] holds the squares that pieces 1 to k - 1 of this attempt forbid to piece k. Each pass
// draws one square for piece k and then either moves on to piece k + 1 or starts the attempt again
// at piece 2; that choice is a select, not a branch, so the only branch is the loop's own, which
// falls through once. (A branch there would be mispredicted about once per attempt.) The passes
// keep each piece's code offset to themselves and HiddenPosition gets the squares at the end:
// nothing reads it while the generator runs. Flattened, so that the random generator's step is
// part of the loop rather than a call twice a pass.
[[gnu::flatten]] std::uint32_t PlacePiecesTwoToFive() {
  std::uint64_t blocked[kPieceCount + 2];
  unsigned offsets[kPieceCount + 2];
  blocked[Queen] = SquareConflicts[CodeOffset(King)];
  std::uint32_t restarts = 0;
  unsigned piece = Queen;
  do {
    // Coordinate(r) - 1 of the file, then of the row; the code offset is 8(x - 1) + (y - 1),
    // SquareCode's order.
    const unsigned file = CoordinateIndex(platform::RandomUnit());
    const unsigned row = CoordinateIndex(platform::RandomUnit());
    const unsigned square = file * kBoardSize + row;
    offsets[piece] = square;
    const std::uint64_t forbidden = blocked[piece];
    const unsigned conflict = static_cast<unsigned>(forbidden >> square) & 1u;
    blocked[piece + 1] = forbidden | SquareConflicts[square];
    restarts += conflict;
    const unsigned carryOn = conflict - 1u;  // all ones unless the square is forbidden
    piece = ((piece + 1) & carryOn) | (unsigned{Queen} & ~carryOn);
  } while (piece <= Rook);
  for (int k = Queen; k <= Rook; ++k) {
    HiddenPosition[HiddenX(k)] = static_cast<std::int16_t>(offsets[k] / kBoardSize + 1);
    HiddenPosition[HiddenY(k)] = static_cast<std::int16_t>(offsets[k] % kBoardSize + 1);
  }
  return restarts + 1;
}

}  // namespace

void GeneratePosition() {
  for (auto& value : HiddenPosition) value = Coordinate(platform::RandomUnit());
  BuildForbiddenGap();
  std::uint32_t attempts = PlacePiecesTwoToFive();
  // After the piece-by-piece checks this always passes; a failure starts again at piece 2.
  while (!AllPairsAllowed()) attempts += PlacePiecesTwoToFive();
  lastAttempts = attempts;
}

void ReleaseForbiddenGap() {
  for (auto& gap : ForbiddenGap) gap = 0;
  for (auto& conflicts : SquareConflicts) conflicts = 0;
  gapHeld = false;
}

bool ForbiddenGapHeld() {
  return gapHeld;
}

bool CodesConflict(int codeA, int codeB) {
  return (SquareConflicts[codeA - kFirstCode] >> (codeB - kFirstCode)) & 1u;
}

std::uint32_t LastGenerationAttempts() {
  return lastAttempts;
}

}  // namespace tessal::model
