// Small helpers the solver's sentences and the hints share: lists of squares and pieces in
// words, and what each piece attacks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/solver.h"

namespace tessal::model::words {

// "a, b and c" (or "or" for `last`).
inline std::string Join(const std::vector<std::string>& items, const char* last = "and") {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += i + 1 == items.size() ? std::string(" ") + last + " " : ", ";
    out += items[i];
  }
  return out;
}

inline std::string Squares(const std::vector<int>& squares, const char* last = "and") {
  std::vector<std::string> names;
  for (int s : squares) names.push_back(SquareName(s));
  return Join(names, last);
}

// "the Rook and the Queen", from a set of piece bits (bit k: piece k).
inline std::string Pieces(std::uint8_t bits, const char* last = "and") {
  std::vector<std::string> names;
  for (int p = King; p <= Rook; ++p) {
    if ((bits & (1u << p)) != 0) names.push_back(std::string("the ") + PieceTitle(p));
  }
  return Join(names, last);
}

// What each piece attacks, for "it attacks ...".
inline const char* PatternWords(int piece) {
  static constexpr const char* kWords[kPieceCount + 1] = {"",
                                                          "its eight neighbours",
                                                          "its rank, its file and both diagonals",
                                                          "both its diagonals",
                                                          "every square a knight's move away",
                                                          "its whole rank and file"};
  return kWords[piece];
}

// The reason of a counting or trial ruling (Tally, NoRoom, Contradiction) as a clause, the
// square ruled out named in it; empty for the other rulings.
std::string CountingReason(const SolveStep& step, const Exclusion& e, const BoardCounts& counts);

}  // namespace tessal::model::words
