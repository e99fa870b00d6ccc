// The table of every puzzle's position: how long building it takes, as every start that names a
// puzzle (the window's title, explain, print, headless runs) builds it once.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/puzzle_number.h"

namespace tessal {
namespace {

void BM_ListPuzzles(benchmark::State& state) {
  const auto table = std::make_unique<model::PuzzleTable>();
  for (auto _ : state) {
    model::ListPuzzles(*table);
    benchmark::DoNotOptimize(table->back());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * model::kPuzzleCount);
}

BENCHMARK(BM_ListPuzzles)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace
}  // namespace tessal
