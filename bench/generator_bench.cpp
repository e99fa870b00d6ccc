// Benchmark of the position generator against the bare cost of the random numbers it draws.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "model/board.h"
#include "model/generator.h"
#include "platform/chance.h"
#include "solver_bench.h"

namespace tessal {
namespace {

// One batch: this many puzzles from this seed. Both benchmarks restart the generator from the
// seed for every batch, so the draws benchmark draws exactly the numbers the puzzles took.
constexpr int kPuzzlesPerBatch = 256;
constexpr std::uint32_t kSeed = 1987;

void StartFromSeed() {
  platform::SetFixedSeed(kSeed);
  platform::SeedFromClock();
}

void GenerateBatch(std::uint64_t& attempts) {
  for (int i = 0; i < kPuzzlesPerBatch; ++i) {
    model::GeneratePosition();
    attempts += model::LastGenerationAttempts();
    model::ReleaseForbiddenGap();
  }
}

// The random numbers one batch of puzzles draws, found by generating it once.
std::uint64_t NumbersPerBatch() {
  static const std::uint64_t numbers = [] {
    model::BuildSquareCodes();
    StartFromSeed();
    const std::uint64_t before = platform::RandomNumbersDrawn();
    std::uint64_t attempts = 0;
    GenerateBatch(attempts);
    return platform::RandomNumbersDrawn() - before;
  }();
  return numbers;
}

void BM_GeneratePuzzles(benchmark::State& state) {
  model::BuildSquareCodes();
  std::uint64_t attempts = 0;
  std::uint64_t numbers = 0;
  for (auto _ : state) {
    StartFromSeed();
    const std::uint64_t before = platform::RandomNumbersDrawn();
    GenerateBatch(attempts);
    numbers += platform::RandomNumbersDrawn() - before;
  }
  const double puzzles = static_cast<double>(state.iterations()) * kPuzzlesPerBatch;
  state.SetItemsProcessed(state.iterations() * kPuzzlesPerBatch);
  state.counters["attempts/puzzle"] = static_cast<double>(attempts) / puzzles;
  state.counters["numbers/puzzle"] = static_cast<double>(numbers) / puzzles;
}

void BM_BareDraws(benchmark::State& state) {
  const std::uint64_t count = NumbersPerBatch();
  std::uint64_t mix = 0;
  for (auto _ : state) {
    StartFromSeed();
    for (std::uint64_t i = 0; i < count; ++i)
      mix ^= std::bit_cast<std::uint64_t>(platform::RandomUnit());
    benchmark::DoNotOptimize(mix);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
  state.counters["numbers/batch"] = static_cast<double>(count);
}

BENCHMARK(BM_GeneratePuzzles)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BareDraws)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Keeps the fastest repetition of each benchmark (CPU time per iteration, in the benchmark's
// unit) and its counters, next to the usual console table.
class FastestReporter : public benchmark::ConsoleReporter {
 public:
  FastestReporter() : ConsoleReporter(OO_Tabular) {}

  struct Best {
    double cpuPerIteration = std::numeric_limits<double>::infinity();
    benchmark::UserCounters counters;
  };
  std::map<std::string, Best> fastest;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      Best& best = fastest[run.run_name.function_name];
      if (run.GetAdjustedCPUTime() < best.cpuPerIteration) {
        best.cpuPerIteration = run.GetAdjustedCPUTime();
        best.counters = run.counters;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  const Best* Of(const std::string& name) const {
    const auto found = fastest.find(name);
    return found == fastest.end() ? nullptr : &found->second;
  }
};

}  // namespace
}  // namespace tessal

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  tessal::FastestReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // The table's and the solver's lines come before the generator's, whose ratio stays the last
  // line.
  if (const auto* table = reporter.Of("BM_ListPuzzles")) {
    std::printf(
        "\nbuilding the table of all 48,000 puzzles: %.0f us (fastest of 5; target under "
        "1 ms)\n",
        table->cpuPerIteration);
  }
  std::printf("\nsolver median/puzzle, every %dth puzzle: %.1f us\n", tessal::kSolverSampleStride,
              tessal::SolverMedianMicroseconds());
  std::printf("solver census, all 48,000 puzzles one after another: %.2f s\n",
              tessal::SolverCensusSeconds());
  const auto* generation = reporter.Of("BM_GeneratePuzzles");
  const auto* draws = reporter.Of("BM_BareDraws");
  if (generation == nullptr || draws == nullptr) return 0;  // not run
  const double batchSeconds = generation->cpuPerIteration / 1e3;
  const double drawSeconds = draws->cpuPerIteration / 1e3;
  const double numbers = static_cast<double>(tessal::NumbersPerBatch());
  std::printf("\nfastest of each, CPU time, %d puzzles from seed %u:\n", tessal::kPuzzlesPerBatch,
              tessal::kSeed);
  std::printf("puzzles/s: %.0f\n", tessal::kPuzzlesPerBatch / batchSeconds);
  std::printf("random numbers/s while generating: %.0f\n", numbers / batchSeconds);
  std::printf("bare RandomUnit draws/s: %.0f\n", numbers / drawSeconds);
  std::printf("attempts/puzzle: %.0f\n", generation->counters.at("attempts/puzzle").value);
  std::printf("numbers/puzzle: %.0f\n", generation->counters.at("numbers/puzzle").value);
  std::printf("generation/draws: %.2f\n", batchSeconds / drawSeconds);
  return 0;
}
