// The board model: square codes and the board coordinates.
#include "model/board.h"

#include <gtest/gtest.h>

namespace tessal::model {
namespace {

TEST(SquareCodes, RunFileByFileFrom101To164) {
  ResetBoardModel();
  BuildSquareCodes();
  EXPECT_EQ(SquareCode[1][1], 101);             // A8
  EXPECT_EQ(SquareCode[1][8], 108);             // A1
  EXPECT_EQ(SquareCode[2][1], 109);             // B8
  EXPECT_EQ(SquareCode[8][8], 164);             // H1
  // RowOfRank(4) is 5 because rows count down from rank 8, so E4 is 100 + 8 * 4 + 5 = 137.
  EXPECT_EQ(SquareCode[5][RowOfRank(4)], 137);  // E4
  for (int x = 1; x <= 8; ++x) {
    for (int y = 1; y <= 8; ++y) EXPECT_EQ(SquareCode[x][y], 100 + 8 * (x - 1) + y);
  }
  // Index 0 is a border outside the board in both directions, and building the codes must leave it
  // at 0.
  for (int i = 0; i <= 8; ++i) {
    EXPECT_EQ(SquareCode[0][i], 0);
    EXPECT_EQ(SquareCode[i][0], 0);
  }
}

TEST(BoardCoordinates, RankAndRowConvertBothWays) {
  EXPECT_EQ(RankOfRow(1), 8);
  EXPECT_EQ(RankOfRow(8), 1);
  for (int y = 1; y <= 8; ++y) EXPECT_EQ(RowOfRank(RankOfRow(y)), y);
  // The King's x and the Rook's y are the two ends of the ten hidden entries.
  EXPECT_EQ(HiddenX(King), 0);
  EXPECT_EQ(HiddenY(Rook), 9);
}

TEST(AttackCounts, ClearingTouchesOnlyTheBoardCells) {
  ResetBoardModel();
  // The border cells get the 3 as well, so a clear that ran past the board would show.
  for (auto& column : AttackCount) {
    for (auto& cell : column) cell = 3;
  }
  ClearAttackCounts();
  for (int x = 0; x <= 8; ++x) {
    for (int y = 0; y <= 8; ++y) {
      EXPECT_EQ(AttackCount[x][y], (x == 0 || y == 0) ? 3 : 0) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace tessal::model
