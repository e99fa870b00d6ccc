// How each piece moves on the board: the king's and knight's steps and the sliding pieces' rays,
// shared by the marking procedures and the solver.
#pragma once

#include "model/board.h"

namespace tessal::model {

struct Step {
  int dx;
  int dy;
};

inline constexpr Step kKingSteps[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                      {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
inline constexpr Step kKnightSteps[] = {{1, 2}, {1, -2}, {-1, 2}, {-1, -2},
                                        {2, 1}, {2, -1}, {-2, 1}, {-2, -1}};
inline constexpr Step kRookRays[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
inline constexpr Step kBishopRays[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
inline constexpr Step kQueenRays[] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                      {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

constexpr bool OnBoard(int x, int y) {
  return x >= 1 && x <= kBoardSize && y >= 1 && y <= kBoardSize;
}

}  // namespace tessal::model
