// The puzzle's rules worked out afresh from chess geometry, apart from the program's own tables.
#include "support/position_rules.h"

#include <cstdlib>

namespace tessal::test {
namespace {

// Builds the rules in two steps: chess geometry gives the set of forbidden code differences, and
// SquaresClash judges two squares by that set alone. Collect places the five pieces one after
// another with it, and AllowedPositions keeps the complete list, built on first use. CountsOf
// casts the attacks of one position on the board, and PositionsShowing searches the list for
// positions with the same counts.
int CodeOf(Square s) {
  return 100 + 8 * (s.x - 1) + s.y;
}

bool ChessConflict(Square a, Square b) {
  const int dx = std::abs(a.x - b.x);
  const int dy = std::abs(a.y - b.y);
  return dx == 0 || dy == 0 || dx == dy || (dx == 1 && dy == 2) || (dx == 2 && dy == 1);
}

// Code differences that some chess conflict has, indexed by the difference 0..63.
std::array<bool, 64> ForbiddenDifferences() {
  std::array<bool, 64> forbidden{};
  for (int a = 0; a < 64; ++a) {
    for (int b = 0; b < 64; ++b) {
      const Square sa{a / 8 + 1, a % 8 + 1};
      const Square sb{b / 8 + 1, b % 8 + 1};
      // One conflicting pair forbids its difference for the whole board: (1, 8) and (2, 1) have
      // the codes 108 and 109, so they clash with difference 1 like two neighbours on a file,
      // though no chess line joins them.
      if (ChessConflict(sa, sb)) forbidden[std::abs(CodeOf(sa) - CodeOf(sb))] = true;
    }
  }
  return forbidden;
}

bool OnBoard(Square s) {
  return s.x >= 1 && s.x <= 8 && s.y >= 1 && s.y <= 8;
}

// The squares before index piece are settled; later entries may be left over from an earlier
// branch and are not read until they are overwritten.
void Collect(Position& position, int piece, std::vector<Position>& out) {
  if (piece == 5) {
    out.push_back(position);
    return;
  }
  for (int s = 0; s < 64; ++s) {
    const Square square{s / 8 + 1, s % 8 + 1};
    bool free = true;
    for (int other = 0; other < piece && free; ++other) {
      free = !SquaresClash(square, position[other]);
    }
    if (!free) continue;
    position[piece] = square;
    Collect(position, piece + 1, out);
  }
}

}  // namespace

// Both squares must be on the board: their codes then lie in 101..164 and the difference stays
// within the table's 0..63. Allowed therefore tests OnBoard before it calls this.
bool SquaresClash(Square a, Square b) {
  static const std::array<bool, 64> forbidden = ForbiddenDifferences();
  return forbidden[std::abs(CodeOf(a) - CodeOf(b))];
}

bool Allowed(const Position& position) {
  for (int a = 0; a < 5; ++a) {
    if (!OnBoard(position[a])) return false;
    for (int b = 0; b < a; ++b) {
      if (SquaresClash(position[a], position[b])) return false;
    }
  }
  return true;
}

const std::vector<Position>& AllowedPositions() {
  static const std::vector<Position> all = [] {
    std::vector<Position> out;
    Position position{};
    Collect(position, 0, out);
    return out;
  }();
  return all;
}

Counts CountsOf(const Position& position) {
  Counts counts{};
  auto mark = [&](int x, int y) {
    // Rays and jumps may run past the edge; squares off the board are dropped here, before they
    // could become an index.
    if (OnBoard({x, y})) ++counts[CountIndex(x, y)];
  };
  auto rays = [&](Square from, std::initializer_list<std::array<int, 2>> directions) {
    for (const auto& d : directions) {
      for (int step = 1; step < 8; ++step) mark(from.x + step * d[0], from.y + step * d[1]);
    }
  };
  const Square king = position[0];
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx != 0 || dy != 0) mark(king.x + dx, king.y + dy);
    }
  }
  rays(position[1], {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}});
  rays(position[2], {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}});
  const Square knight = position[3];
  for (const auto& j :
       {std::array{1, 2}, std::array{2, 1}, std::array{-1, 2}, std::array{-2, 1}, std::array{1, -2},
        std::array{2, -1}, std::array{-1, -2}, std::array{-2, -1}}) {
    mark(knight.x + j[0], knight.y + j[1]);
  }
  rays(position[4], {{1, 0}, {-1, 0}, {0, 1}, {0, -1}});
  return counts;
}

std::vector<Position> PositionsShowing(const Counts& counts) {
  std::vector<Position> found;
  for (const Position& position : AllowedPositions()) {
    bool onZeros = true;
    for (const Square& s : position) onZeros = onZeros && counts[CountIndex(s.x, s.y)] == 0;
    if (onZeros && CountsOf(position) == counts) found.push_back(position);
  }
  return found;
}

}  // namespace tessal::test
