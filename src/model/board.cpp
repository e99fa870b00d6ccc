// The board model: coordinates, square codes, attack counts, the hidden position, piece kinds.
#include "model/board.h"

#include <cstring>

namespace tessal::model {

std::int16_t SquareCode[9][9];
std::int16_t AttackCount[9][9];
std::int16_t HiddenPosition[10];

void BuildSquareCodes() {
  std::int16_t counter = 100;
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      ++counter;
      SquareCode[x][y] = counter;
    }
  }
}

void ClearAttackCounts() {
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) AttackCount[x][y] = 0;
  }
}

void ResetBoardModel() {
  std::memset(SquareCode, 0, sizeof SquareCode);
  std::memset(AttackCount, 0, sizeof AttackCount);
  std::memset(HiddenPosition, 0, sizeof HiddenPosition);
}

}  // namespace tessal::model
