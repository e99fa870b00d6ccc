// The solver's reasoning: candidate squares per piece, narrowed one checkable step at a time.
#include "model/solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <optional>
#include <span>

#include "model/moves.h"

namespace tessal::model {
namespace {

using Squares = std::uint64_t;  // bit i: square index i
constexpr Squares kAllSquares = ~Squares{0};
// Every step rules out at least one square of one piece.
constexpr int kMaxSteps = kPieceCount * kSquareCount;
using StepSet = std::bitset<kMaxSteps>;

constexpr Squares Bit(int square) {
  return Squares{1} << square;
}

// The squares each piece attacks from each square, and the squares no other piece may take
// beside a piece on a square (its own, its lines, its knight's moves).
struct Geometry {
  Squares attacks[kPieceCount + 1][kSquareCount];
  Squares clash[kSquareCount];
};

Geometry BuildGeometry() {
  Geometry g{};
  for (int s = 0; s < kSquareCount; ++s) {
    const int x = FileOfSquare(s);
    const int y = RowOfSquare(s);
    auto steps = [&](const auto& moves) {
      Squares m = 0;
      for (const Step& d : moves) {
        if (OnBoard(x + d.dx, y + d.dy)) m |= Bit(SquareIndex(x + d.dx, y + d.dy));
      }
      return m;
    };
    auto rays = [&](const auto& directions) {
      Squares m = 0;
      for (const Step& d : directions) {
        for (int tx = x + d.dx, ty = y + d.dy; OnBoard(tx, ty); tx += d.dx, ty += d.dy) {
          m |= Bit(SquareIndex(tx, ty));
        }
      }
      return m;
    };
    const Squares rook = rays(kRookRays);
    const Squares bishop = rays(kBishopRays);
    const Squares knight = steps(kKnightSteps);
    g.attacks[King][s] = steps(kKingSteps);
    g.attacks[Queen][s] = rook | bishop;
    g.attacks[Bishop][s] = bishop;
    g.attacks[Knight][s] = knight;
    g.attacks[Rook][s] = rook;
    g.clash[s] = rook | bishop | knight | Bit(s);
  }
  return g;
}

const Geometry& Geo() {
  static const Geometry geometry = BuildGeometry();
  return geometry;
}

std::vector<int> SquareList(Squares squares) {
  std::vector<int> list;
  for (; squares != 0; squares &= squares - 1) list.push_back(std::countr_zero(squares));
  return list;
}

// What is known: the squares still open to each piece and the steps that narrowed them.
struct State {
  Squares open[kPieceCount + 1];
  int placed[kPieceCount + 1];  // square, or -1
  StepSet support[kPieceCount + 1];
};

struct Witness {
  Exclusion exclusion;
  Technique technique;
  Squares relies;
};

constexpr std::uint8_t PieceBit(int piece) {
  return static_cast<std::uint8_t>(1u << piece);
}

// The easiest reason, up to `hardest`, why `piece` cannot stand on `t` in `state`, if any.
std::optional<Witness> RuleOut(const BoardCounts& counts, const State& state, int piece, int t,
                               Technique hardest) {
  const Geometry& g = Geo();
  Exclusion e{.square = t, .why = Ruling::kShows};
  if (counts[t] != 0) {
    e.witness = t;
    return Witness{e, Technique::kZero, Bit(t)};
  }
  for (int q = King; q <= Rook; ++q) {
    if (q != piece && state.placed[q] >= 0 && (g.clash[state.placed[q]] & Bit(t)) != 0) {
      e.why = Ruling::kClash;
      e.witness = state.placed[q];
      e.pieces = PieceBit(q);
      return Witness{e, Technique::kZero, 0};
    }
  }
  if (hardest < Technique::kPattern) return std::nullopt;
  const Squares lit = g.attacks[piece][t];
  Squares zeros = 0;
  for (Squares m = lit; m != 0; m &= m - 1) {
    const int c = std::countr_zero(m);
    if (counts[c] == 0) zeros |= Bit(c);
  }
  if (zeros != 0) {
    e.why = Ruling::kLights;
    e.witness = std::countr_zero(zeros);
    return Witness{e, Technique::kPattern, Bit(e.witness)};
  }
  if (hardest < Technique::kSubtract) return std::nullopt;
  for (Squares m = lit; m != 0; m &= m - 1) {
    const int c = std::countr_zero(m);
    std::uint8_t hitters = 0;
    int hits = 0;
    for (int q = King; q <= Rook; ++q) {
      if (q != piece && state.placed[q] >= 0 && (g.attacks[q][state.placed[q]] & Bit(c)) != 0) {
        hitters |= PieceBit(q);
        ++hits;
      }
    }
    if (counts[c] < hits + 1) {
      e.why = Ruling::kUsedUp;
      e.witness = c;
      e.pieces = hitters;
      return Witness{e, Technique::kSubtract, Bit(c)};
    }
  }
  if (hardest < Technique::kCount) return std::nullopt;
  // With the piece on t, every other piece keeps only its open squares off t's lines. Each one
  // then surely attacks the squares all of those attack, and may attack those any of them do.
  Squares must[kPieceCount + 1];
  Squares may[kPieceCount + 1];
  for (int q = King; q <= Rook; ++q) {
    if (q == piece) {
      must[q] = may[q] = lit;
      continue;
    }
    const Squares left = state.open[q] & ~g.clash[t];
    if (left == 0) {
      e.why = Ruling::kNoRoom;
      e.pieces = PieceBit(q);
      return Witness{e, Technique::kCount, 0};
    }
    must[q] = kAllSquares;
    may[q] = 0;
    for (Squares m = left; m != 0; m &= m - 1) {
      const Squares a = g.attacks[q][std::countr_zero(m)];
      must[q] &= a;
      may[q] |= a;
    }
  }
  for (int c = 0; c < kSquareCount; ++c) {
    int least = 0;
    int most = 0;
    std::uint8_t sure = 0;
    std::uint8_t cannot = 0;
    for (int q = King; q <= Rook; ++q) {
      if ((must[q] & Bit(c)) != 0) {
        ++least;
        if (q != piece) sure |= PieceBit(q);
      }
      if ((may[q] & Bit(c)) != 0) {
        ++most;
      } else if (q != piece) {
        cannot |= PieceBit(q);
      }
    }
    if (counts[c] < least || counts[c] > most) {
      e.why = Ruling::kTally;
      e.witness = c;
      e.tooMany = counts[c] < least;
      e.pieces = e.tooMany ? sure : cannot;
      e.least = e.tooMany ? least : most;
      return Witness{e, Technique::kCount, Bit(c)};
    }
  }
  return std::nullopt;
}

// What a step rests on, gathered from its reasons.
struct Basis {
  Squares relies = 0;
  StepSet uses;
  void Add(const Witness& w, const State& real) {
    relies |= w.relies;
    for (int q = King; q <= Rook; ++q) {
      if ((w.exclusion.pieces & PieceBit(q)) != 0) uses |= real.support[q];
    }
  }
};

class Solver {
 public:
  Solver(const BoardCounts& counts, Technique hardest) : counts_(counts), hardest_(hardest) {
    for (int p = King; p <= Rook; ++p) {
      state_.open[p] = kAllSquares;
      state_.placed[p] = -1;
    }
  }

  Solution Run() {
    while (!AllPlaced() && steps_.size() < kMaxSteps) {
      if (!PlaceOne() && !NarrowSome() && !TryOne()) break;
    }
    Solution solution;
    solution.solved = AllPlaced();
    for (int p = King; p <= Rook; ++p) solution.square[p] = state_.placed[p];
    solution.steps = std::move(steps_);
    solution.grade = GradeOfChain(solution.steps);
    return solution;
  }

 private:
  bool AllPlaced() const {
    for (int p = King; p <= Rook; ++p) {
      if (state_.placed[p] < 0) return false;
    }
    return true;
  }

  // The reasons for ruling out squares of a piece, one a square at most: a list of its own for
  // each of the thousands the solver makes, with no allocation.
  struct Witnesses {
    std::array<Witness, kSquareCount> items;
    std::size_t size = 0;
    const Witness* begin() const { return items.data(); }
    const Witness* end() const { return items.data() + size; }
    bool empty() const { return size == 0; }
    operator std::span<const Witness>() const { return {items.data(), size}; }
  };

  // The reasons, up to `hardest`, for ruling out each open square of `piece`.
  Witnesses Exclusions(int piece, Technique hardest) const {
    Witnesses out;
    for (Squares m = state_.open[piece]; m != 0; m &= m - 1) {
      if (auto w = RuleOut(counts_, state_, piece, std::countr_zero(m), hardest)) {
        out.items[out.size++] = *w;
      }
    }
    return out;
  }

  static Squares Covered(std::span<const Witness> witnesses) {
    Squares m = 0;
    for (const Witness& w : witnesses) m |= Bit(w.exclusion.square);
    return m;
  }

  // A piece whose open squares the easiest possible technique narrows to one.
  // Counting is left to NarrowSome, a square at a time.
  bool PlaceOne() {
    const Technique easy = std::min(hardest_, Technique::kSubtract);
    for (int level = 0; level <= static_cast<int>(easy); ++level) {
      for (int p = King; p <= Rook; ++p) {
        if (state_.placed[p] >= 0) continue;
        const auto witnesses = Exclusions(p, static_cast<Technique>(level));
        const Squares left = state_.open[p] & ~Covered(witnesses);
        if (std::popcount(left) == 1) {
          Record(p, witnesses, Basis{}, std::nullopt);
          return true;
        }
      }
    }
    return false;
  }

  // No piece can be placed: rule out what the easiest technique that rules out anything can,
  // for every piece; counting, which takes a sentence for each square, one square a step.
  bool NarrowSome() {
    for (int level = static_cast<int>(Technique::kPattern); level <= static_cast<int>(hardest_);
         ++level) {
      const bool counting = level >= static_cast<int>(Technique::kCount);
      bool any = false;
      for (int p = King; p <= Rook; ++p) {
        if (state_.placed[p] >= 0) continue;
        const auto witnesses = Exclusions(p, static_cast<Technique>(level));
        if (witnesses.empty()) continue;
        if (counting) {
          Record(p, std::span<const Witness>(witnesses).first(1), Basis{}, std::nullopt);
          return true;
        }
        Record(p, witnesses, Basis{}, std::nullopt);
        any = true;
      }
      if (any) return true;
    }
    return false;
  }

  struct TrialOutcome {
    Basis basis;
    std::vector<std::array<int, 2>> forced;
    int stuck = 0;
  };

  // Supposes `piece` on `t` and follows every technique but trial; the outcome if that ends in
  // a contradiction.
  std::optional<TrialOutcome> Suppose(int piece, int t) const {
    State s = state_;
    s.open[piece] = Bit(t);
    s.placed[piece] = t;
    TrialOutcome out;
    for (bool changed = true; changed;) {
      changed = false;
      for (int q = King; q <= Rook; ++q) {
        Squares ruledOut = 0;
        for (Squares m = s.open[q]; m != 0; m &= m - 1) {
          const int square = std::countr_zero(m);
          if (auto w = RuleOut(counts_, s, q, square, hardest_)) {
            ruledOut |= Bit(square);
            out.basis.Add(*w, state_);
          }
        }
        if (ruledOut == 0) continue;
        changed = true;
        if (q != piece) out.basis.uses |= state_.support[q];
        s.open[q] &= ~ruledOut;
        if (s.open[q] == 0) {
          out.stuck = q;
          return out;
        }
        if (s.placed[q] < 0 && std::popcount(s.open[q]) == 1) {
          s.placed[q] = std::countr_zero(s.open[q]);
          out.forced.push_back({q, s.placed[q]});
        }
      }
    }
    return std::nullopt;
  }

  // Nothing else moves: the first candidate of the most constrained piece that leads to a
  // contradiction is ruled out.
  bool TryOne() {
    std::array<int, kPieceCount> order{King, Queen, Bishop, Knight, Rook};
    // Fewest open squares first, ties in the order above: an insertion sort of five, stable
    // like std::stable_sort and a fraction of its code in the page.
    for (std::size_t i = 1; i < order.size(); ++i) {
      const int piece = order[i];
      const int open = std::popcount(state_.open[piece]);
      std::size_t j = i;
      for (; j > 0 && std::popcount(state_.open[order[j - 1]]) > open; --j) order[j] = order[j - 1];
      order[j] = piece;
    }
    for (int p : order) {
      if (state_.placed[p] >= 0) continue;
      for (Squares m = state_.open[p]; m != 0; m &= m - 1) {
        const int t = std::countr_zero(m);
        if (auto outcome = Suppose(p, t)) {
          Exclusion e{.square = t, .why = Ruling::kContradiction};
          Witness w{e, Technique::kTrial, 0};
          Record(p, std::span(&w, 1), outcome->basis, *outcome);
          return true;
        }
      }
    }
    return false;
  }

  void Record(int piece, std::span<const Witness> witnesses, Basis basis,
              const std::optional<TrialOutcome>& trial) {
    SolveStep step;
    step.piece = piece;
    step.openBefore = SquareList(state_.open[piece]);
    Squares ruledOut = 0;
    for (const Witness& w : witnesses) {
      step.technique = std::max(step.technique, w.technique);
      step.why.push_back(w.exclusion);
      ruledOut |= Bit(w.exclusion.square);
      basis.Add(w, state_);
    }
    const Squares left = state_.open[piece] & ~ruledOut;
    const int index = static_cast<int>(steps_.size());
    if (std::popcount(left) == 1) {
      step.on = std::countr_zero(left);
      basis.uses |= state_.support[piece];
      state_.placed[piece] = step.on;
      state_.support[piece].reset();
    } else {
      step.notOn = SquareList(ruledOut);
    }
    state_.open[piece] = left;
    state_.support[piece].set(static_cast<std::size_t>(index));
    step.reliesOn = SquareList(basis.relies);
    for (int i = 0; i < index; ++i) {
      if (basis.uses.test(static_cast<std::size_t>(i))) step.uses.push_back(i);
    }
    if (trial) {
      step.forced = trial->forced;
      step.stuck = trial->stuck;
    }
    steps_.push_back(std::move(step));
  }

  const BoardCounts& counts_;
  const Technique hardest_;
  State state_{};
  std::vector<SolveStep> steps_;
};

}  // namespace

BoardCounts CountsOnBoard() {
  BoardCounts counts{};
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      counts[SquareIndex(x, y)] = static_cast<std::uint8_t>(AttackCount[x][y]);
    }
  }
  return counts;
}

BoardCounts CountsOfPosition(const std::array<std::int16_t, 2 * kPieceCount>& position) {
  BoardCounts counts{};
  for (int p = King; p <= Rook; ++p) {
    const int square = SquareIndex(position[HiddenX(p)], position[HiddenY(p)]);
    for (Squares m = Geo().attacks[p][square]; m != 0; m &= m - 1) ++counts[std::countr_zero(m)];
  }
  return counts;
}

const char* TechniqueName(Technique technique) {
  static constexpr const char* kNames[kTechniqueCount] = {"zero", "pattern", "subtract", "count",
                                                          "trial"};
  return kNames[static_cast<int>(technique)];
}

Solution Solve(const BoardCounts& counts, Technique hardest) {
  return Solver(counts, std::min(hardest, Technique::kCount)).Run();
}

}  // namespace tessal::model
