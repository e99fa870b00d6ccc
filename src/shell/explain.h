// `tessal explain`: the solver's chain for one puzzle, as numbered sentences or as JSON.
#pragma once

#include <string>

#include "model/solver.h"

namespace tessal::shell {

// A puzzle's board and its chain, written for a player: the board of counts, the numbered
// steps, each its nudge and then its fact, wrapped to `width` columns, then the grade.
std::string ExplanationText(int puzzle, const model::BoardCounts& counts,
                            const model::Solution& solution, std::size_t width);

// The columns the text is wrapped to: the terminal's width when standard output is one, else 80.
std::size_t OutputWidth();

// The same as one JSON document for tools:
// {"puzzle": N, "counts": [64, rank 8 first], "grade": "...", "steps": [{"technique": ...,
//  "piece": ..., "on": "b7" | "not_on": [...], "relies_on": [...], "uses": [numbers from 1],
//  "nudge": ..., "text": ...}, ...]}.
std::string ExplanationJson(int puzzle, const model::BoardCounts& counts,
                            const model::Solution& solution);

// What `tessal explain` writes for puzzle `puzzle`: the text (wrapped to OutputWidth), or the
// JSON document.
std::string Explanation(int puzzle, bool json);

}  // namespace tessal::shell
