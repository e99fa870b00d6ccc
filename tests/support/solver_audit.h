// Checks a solver chain against every allowed position: each step's fact must follow from the
// counts it relies on and the facts of the steps it uses, and the chain must end in the answer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/solver.h"
#include "support/position_rules.h"

namespace tessal::test {

// The counts of a position in the solver's order: rank 8 first, files a to h.
model::BoardCounts ReadingOrderCounts(const Position& position);

class SolverAudit {
 public:
  // Works out the counts of all allowed positions once.
  SolverAudit();

  // The first thing wrong with the chain solved from the counts of `position`, or "": a step
  // that does not follow, or (when `mustSolve`) a chain that does not end in the position.
  std::string Check(const Position& position, const model::Solution& solution,
                    bool mustSolve = true) const;

  std::size_t Positions() const { return positions_; }

 private:
  using Set = std::vector<std::uint64_t>;  // bit i: allowed position i
  Set Fact(const model::SolveStep& step) const;

  std::size_t positions_ = 0;
  std::size_t words_ = 0;
  std::vector<Set> showing_;   // [square * 6 + count]
  std::vector<Set> standing_;  // [piece * 64 + square], piece 1..5
};

}  // namespace tessal::test
