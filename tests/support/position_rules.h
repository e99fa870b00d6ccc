// The puzzle's rules worked out afresh from chess geometry, apart from the program's own tables:
// which positions may be hidden and which counts each one shows. The oracle of the tests that
// check whole games (play, soak, fuzz).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tessal::test {

// File x 1..8 (A..H), row y 1..8 (top to bottom).
struct Square {
  int x, y;
  friend bool operator==(const Square&, const Square&) = default;
};

// The squares of King, Queen, Bishop, Knight and Rook, in that order.
using Position = std::array<Square, 5>;

// The count of every board square, at CountIndex(x, y).
using Counts = std::array<std::uint8_t, 64>;

constexpr int CountIndex(int x, int y) {
  return (x - 1) * 8 + (y - 1);
}

// Whether two squares may not both hold a hidden piece: the difference of their square codes
// (100 + 8(x - 1) + y) is one that two squares on one file, rank or diagonal, or a knight's move
// apart, can have (0 for the square itself).
bool SquaresClash(Square a, Square b);

// Every square on the board and no two pieces clashing.
bool Allowed(const Position& position);

// Every allowed position, each of the five pieces on its own square.
const std::vector<Position>& AllowedPositions();

// How many of the five pieces attack each square: King and Knight their eight neighbours and
// jumps, Rook and Queen whole files and ranks, Bishop and Queen whole diagonals, rays running on
// through other pieces; no piece attacks its own square.
Counts CountsOf(const Position& position);

// The allowed positions whose counts are exactly these. Every allowed position stands on five
// squares counted 0, so only those are compared in full.
std::vector<Position> PositionsShowing(const Counts& counts);

}  // namespace tessal::test
