// A step of the solver's chain as a hint in two levels: first a nudge that says which piece and
// where to look, without naming what the step finds, then the fact with its reason. Both come in
// two forms: for the board, short, with the squares to look at marked on it; and in words, every
// square named, for text without a board.
#pragma once

#include <string>
#include <vector>

#include "model/solver.h"

namespace tessal::model {

// How a hint marks a square: one to look at, or the square the fact names.
enum class HintMarkKind : std::uint8_t { kLook, kFound };

struct HintMark {
  int square;
  HintMarkKind kind;
  friend bool operator==(const HintMark&, const HintMark&) = default;
};

// One level of a hint: its words and, for the board form, the squares it marks.
struct HintLevel {
  std::string text;
  std::vector<HintMark> marks;
};

enum class HintForm : std::uint8_t { kBoard, kWords };

// The nudge of a step: the piece, and the squares and the rule to look at. Never names the
// square the step places the piece on, nor the squares it rules out.
HintLevel StepNudge(const SolveStep& step, HintForm form);

// The fact of a step on the board: short, leaning on its marks. (In words it is StepSentence.)
HintLevel StepFact(const SolveStep& step, const BoardCounts& counts);

// Where the chain rules a square out for a piece: the step and its reason.
struct RuledOut {
  const SolveStep* step = nullptr;
  const Exclusion* why = nullptr;
};
// The step of `solution` that rules `square` out for `piece`; none for the square the chain
// places it on.
RuledOut WhereRuledOut(const Solution& solution, int piece, int square);

// A piece the player put on a square the counts rule out: the nudge, then the reason, both
// from the chain (the counts and the chain's earlier facts, never the hidden position).
HintLevel WrongSquareNudge(int piece, int square, const RuledOut& ruling);
HintLevel WrongSquareFact(int piece, int square, const RuledOut& ruling, const Solution& solution,
                          const BoardCounts& counts);

// "The King a8, the Queen b5, ..." of the pieces the chain placed, for the last hint.
std::string PlacedPieces(const Solution& solution);

}  // namespace tessal::model
