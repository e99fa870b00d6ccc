// Checks a solver chain against every allowed position, with one set of positions per fact.
#include "support/solver_audit.h"

#include <bit>

namespace tessal::test {
namespace {

// Tests a solver's chain by brute force over sets of allowed positions, one bit for each position.
// The constructor fills showing_ with the positions that show a given count on a square and
// standing_ with those that have a given piece there. Check intersects the sets a step rests on
// and demands that every position left also satisfies the step's own fact, as worked out by Fact.
// Squares are numbered in reading order here, not as CountIndex does it.
constexpr int kCountValues = 6;

int ReadingIndex(Square s) {
  return 8 * (s.y - 1) + (s.x - 1);
}

}  // namespace

model::BoardCounts ReadingOrderCounts(const Position& position) {
  const Counts counts = CountsOf(position);
  model::BoardCounts out{};
  for (int x = 1; x <= 8; ++x) {
    for (int y = 1; y <= 8; ++y) out[ReadingIndex({x, y})] = counts[CountIndex(x, y)];
  }
  return out;
}

SolverAudit::SolverAudit() {
  const auto& all = AllowedPositions();
  positions_ = all.size();
  words_ = (positions_ + 63) / 64;
  // Each of the five pieces attacks a square at most once, so a count is 0 to 5.
  showing_.assign(64 * kCountValues, Set(words_, 0));
  // Piece numbers start at 1, so the first 64 sets stay empty.
  standing_.assign(6 * 64, Set(words_, 0));
  for (std::size_t i = 0; i < positions_; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    const model::BoardCounts counts = ReadingOrderCounts(all[i]);
    for (int s = 0; s < 64; ++s) showing_[s * kCountValues + counts[s]][i / 64] |= bit;
    for (int piece = 1; piece <= 5; ++piece) {
      standing_[piece * 64 + ReadingIndex(all[i][piece - 1])][i / 64] |= bit;
    }
  }
}

SolverAudit::Set SolverAudit::Fact(const model::SolveStep& step) const {
  if (step.on >= 0) return standing_[step.piece * 64 + step.on];
  // Starting from all ones also sets bits past the last position; they do no harm because Check
  // masks them out through agree.
  Set fact(words_, ~std::uint64_t{0});
  for (int t : step.notOn) {
    const Set& there = standing_[step.piece * 64 + t];
    for (std::size_t w = 0; w < words_; ++w) fact[w] &= ~there[w];
  }
  return fact;
}

std::string SolverAudit::Check(const Position& position, const model::Solution& solution,
                               bool mustSolve) const {
  const model::BoardCounts counts = ReadingOrderCounts(position);
  if (mustSolve && !solution.solved) return "not solved";
  // A solution that claims to be solved must have the right squares even when mustSolve is false.
  for (int piece = 1; piece <= 5 && solution.solved; ++piece) {
    if (solution.square[piece] != ReadingIndex(position[piece - 1])) {
      return "wrong square for piece " + std::to_string(piece);
    }
  }
  std::vector<Set> facts;
  for (std::size_t k = 0; k < solution.steps.size(); ++k) {
    const model::SolveStep& step = solution.steps[k];
    const std::string name =
        "step " + std::to_string(k + 1) + " (" + model::StepSentence(step, counts) + ")";
    facts.push_back(Fact(step));
    if ((step.on >= 0) == !step.notOn.empty()) return name + ": neither one square nor some";
    Set agree(words_, ~std::uint64_t{0});
    // Clears the bits past the last position: with 130 positions there are 3 words, and the last
    // one keeps only bits 0 and 1.
    if (positions_ % 64 != 0) agree.back() = (std::uint64_t{1} << (positions_ % 64)) - 1;
    for (int s : step.reliesOn) {
      const Set& same = showing_[s * kCountValues + counts[s]];
      for (std::size_t w = 0; w < words_; ++w) agree[w] &= same[w];
    }
    for (int u : step.uses) {
      if (u < 0 || static_cast<std::size_t>(u) >= k) return name + ": uses a later step";
      for (std::size_t w = 0; w < words_; ++w) agree[w] &= facts[u][w];
    }
    std::size_t against = 0;
    for (std::size_t w = 0; w < words_; ++w) against += std::popcount(agree[w] & ~facts[k][w]);
    if (against != 0) {
      return name + ": unsound, " + std::to_string(against) + " positions agree and contradict it";
    }
  }
  return "";
}

}  // namespace tessal::test
