// `tessal explain`: the solver's chain for one puzzle, as numbered sentences or as JSON.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "model/solver.h"

namespace tessal::shell {

// The number of the first puzzle the game gives when its puzzles come from `seed`.
int FirstPuzzleOfSeed(std::uint32_t seed);

// A puzzle's board and its chain, written for a player: the board of counts, the numbered
// steps, then the grade.
std::string ExplanationText(int puzzle, const model::BoardCounts& counts,
                            const model::Solution& solution);

// The same as one JSON document for tools:
// {"puzzle": N, "counts": [64, rank 8 first], "grade": "...", "steps": [{"technique": ...,
//  "piece": ..., "on": "b7" | "not_on": [...], "relies_on": [...], "uses": [numbers from 1],
//  "text": ...}, ...]}.
std::string ExplanationJson(int puzzle, const model::BoardCounts& counts,
                            const model::Solution& solution);

// Runs `tessal explain ARGS...` (argv[0] is "explain"): prints the explanation on stdout and
// returns 0, or prints one line on stderr and returns 2. `today` is the date --daily takes
// unless --date names another.
int RunExplain(int argc, const char* const* argv, std::chrono::year_month_day today);

}  // namespace tessal::shell
