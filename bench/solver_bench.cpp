// The solver's benchmark: a puzzle's whole chain from its counts, over a fixed sample of numbers.
#include "solver_bench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "model/puzzle_number.h"
#include "model/solver.h"

namespace tessal {
namespace {

// Built on the first call and then shared by BM_SolvePuzzles and the median. The numbers run 1,
// 98, 195 and so on to 47,919, which makes 495 of the 48,000 puzzles.
const std::vector<model::BoardCounts>& Sample() {
  static const std::vector<model::BoardCounts> sample = [] {
    std::vector<model::BoardCounts> out;
    for (int n = 1; n <= model::kPuzzleCount; n += kSolverSampleStride) {
      out.push_back(model::CountsOfPosition(model::PositionOfPuzzle(n)));
    }
    return out;
  }();
  return sample;
}

void BM_SolvePuzzles(benchmark::State& state) {
  const auto& sample = Sample();
  std::size_t next = 0;
  for (auto _ : state) {
    // DoNotOptimize keeps the compiler from dropping a solve whose result nobody reads.
    benchmark::DoNotOptimize(model::Solve(sample[next]));
    next = (next + 1) % sample.size();
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_SolvePuzzles)->Unit(benchmark::kMicrosecond);

}  // namespace

double SolverMedianMicroseconds() {
  constexpr int kTries = 5;
  std::vector<double> times;
  for (const model::BoardCounts& counts : Sample()) {
    // Keeping the fastest try drops the ones that were interrupted; the start value only has to
    // exceed a real time.
    double best = 1e9;
    for (int i = 0; i < kTries; ++i) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(model::Solve(counts));
      best = std::min(
          best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
    }
    times.push_back(best);
  }
  // Only the middle element has to be in its sorted place, so a full sort is not needed: of 495
  // times, index 247 has 247 on either side.
  std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
  return times[times.size() / 2];
}

// The counts are all prepared before the clock starts, so that only Solve is timed.
double SolverCensusSeconds() {
  std::vector<model::BoardCounts> all;
  all.reserve(model::kPuzzleCount);
  for (int n = 1; n <= model::kPuzzleCount; ++n) {
    all.push_back(model::CountsOfPosition(model::PositionOfPuzzle(n)));
  }
  const auto start = std::chrono::steady_clock::now();
  for (const model::BoardCounts& counts : all) benchmark::DoNotOptimize(model::Solve(counts));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace tessal
