// The table of every puzzle's position in number order: how long listing it takes. (The look-ups
// by number and by position that every start naming a puzzle makes count positions instead, in
// blocks made on first use.)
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
