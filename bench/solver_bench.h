// The solver's benchmark: its time per puzzle over a fixed sample of puzzle numbers.
#pragma once

namespace tessal {

// The sample's puzzles: every 97th number from 1.
inline constexpr int kSolverSampleStride = 97;

// The median over the sample of each puzzle's fastest of a few solves, in microseconds.
double SolverMedianMicroseconds();

// The seconds that solving all 48,000 puzzles takes, one after another.
double SolverCensusSeconds();

}  // namespace tessal
