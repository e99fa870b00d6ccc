// The attack counts: which squares each marking procedure marks, by where its piece stands.
#include "model/attacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "model/board.h"

namespace tessal::model {
namespace {

int Ring(int x, int y) {
  return std::min({x, y, 9 - x, 9 - y});
}
bool Edge(int v) {
  return v == 1 || v == 8;
}

int KingMarks(int x, int y) {
  if (Edge(x) && Edge(y)) return 3;
  return Ring(x, y) == 1 ? 5 : 8;
}
int KnightMarks(int x, int y) {
  if (Edge(x) && Edge(y)) return 2;
  const bool nextToCorner = (Edge(x) && (y == 2 || y == 7)) || (Edge(y) && (x == 2 || x == 7));
  if (nextToCorner) return 3;
  if (Ring(x, y) == 1) return 4;
  if ((x == 2 || x == 7) && (y == 2 || y == 7)) return 4;
  return Ring(x, y) == 2 ? 6 : 8;
}
int BishopMarks(int x, int y) {
  return 5 + 2 * Ring(x, y);
}
int RookMarks(int, int) {
  return 14;
}
int QueenMarks(int x, int y) {
  return 19 + 2 * Ring(x, y);
}

bool KingAttacks(int dx, int dy) {
  return std::max(std::abs(dx), std::abs(dy)) == 1;
}
bool KnightAttacks(int dx, int dy) {
  return std::abs(dx * dy) == 2;
}
bool BishopAttacks(int dx, int dy) {
  return dx != 0 && std::abs(dx) == std::abs(dy);
}
bool RookAttacks(int dx, int dy) {
  return (dx == 0) != (dy == 0);
}
bool QueenAttacks(int dx, int dy) {
  return BishopAttacks(dx, dy) || RookAttacks(dx, dy);
}

struct Procedure {
  const char* name;
  void (*mark)();
  PieceKind piece;
  int (*marks)(int x, int y);       // how many squares, by location
  bool (*attacks)(int dx, int dy);  // which squares, by chess geometry
};

const Procedure kProcedures[] = {
    {"King", MarkKing, King, KingMarks, KingAttacks},
    {"Queen", MarkQueen, Queen, QueenMarks, QueenAttacks},
    {"Bishop", MarkBishop, Bishop, BishopMarks, BishopAttacks},
    {"Knight", MarkKnight, Knight, KnightMarks, KnightAttacks},
    {"Rook", MarkRook, Rook, RookMarks, RookAttacks},
};

class AttacksTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetBoardModel(); }
  void TearDown() override { ResetBoardModel(); }

  // Puts the piece on (x, y) and every other piece in the middle of the board, where a
  // procedure reading the wrong entry would show.
  static void Place(PieceKind piece, int x, int y) {
    for (int other = 1; other <= kPieceCount; ++other) {
      HiddenPosition[HiddenX(other)] = 4;
      HiddenPosition[HiddenY(other)] = 5;
    }
    HiddenPosition[HiddenX(piece)] = static_cast<std::int16_t>(x);
    HiddenPosition[HiddenY(piece)] = static_cast<std::int16_t>(y);
  }

  static void ClearWholeTable() {
    for (auto& column : AttackCount) std::fill(std::begin(column), std::end(column), 0);
  }
};

// King 3/5/8, Knight 2/3/4/6/8, Bishop 7/9/11/13, Rook 14, Queen 21/23/25/27; each mark is the
// chess attack, made once, never on the piece's own square and never outside the board cells.
TEST_F(AttacksTest, MarkedSquaresByWhereThePieceStands) {
  for (const Procedure& p : kProcedures) {
    for (int x = 1; x <= 8; ++x) {
      for (int y = 1; y <= 8; ++y) {
        SCOPED_TRACE(testing::Message() << p.name << " at " << x << "," << y);
        ClearWholeTable();
        Place(p.piece, x, y);
        p.mark();
        int marked = 0;
        for (int tx = 0; tx <= 8; ++tx) {
          for (int ty = 0; ty <= 8; ++ty) {
            const bool onBoard = tx >= 1 && ty >= 1;
            const int want = onBoard && p.attacks(tx - x, ty - y) ? 1 : 0;
            ASSERT_EQ(AttackCount[tx][ty], want) << "square " << tx << "," << ty;
            marked += AttackCount[tx][ty];
          }
        }
        EXPECT_EQ(marked, p.marks(x, y));
      }
    }
  }
}

TEST_F(AttacksTest, OffBoardPieceMarksNothing) {
  const int offBoard[][2] = {{0, 4}, {9, 4}, {4, 0}, {4, 9}, {0, 0}, {9, 9},
                             {0, 9}, {9, 0}, {0, 1}, {1, 9}, {9, 8}, {8, 0}};
  for (const Procedure& p : kProcedures) {
    for (const auto& square : offBoard) {
      SCOPED_TRACE(testing::Message() << p.name << " at " << square[0] << "," << square[1]);
      ClearWholeTable();
      Place(p.piece, square[0], square[1]);
      p.mark();
      for (int tx = 0; tx <= 8; ++tx) {
        for (int ty = 0; ty <= 8; ++ty) ASSERT_EQ(AttackCount[tx][ty], 0) << tx << "," << ty;
      }
      EXPECT_EQ(HiddenPosition[HiddenX(p.piece)], square[0]);
      EXPECT_EQ(HiddenPosition[HiddenY(p.piece)], square[1]);
    }
  }
}

// The procedures only add: a second run doubles the marks and earlier counts stay.
TEST_F(AttacksTest, MarksAddToWhatIsThere) {
  for (const Procedure& p : kProcedures) {
    SCOPED_TRACE(p.name);
    ClearWholeTable();
    for (int x = 1; x <= 8; ++x) AttackCount[x][3] = 1;
    Place(p.piece, 6, 2);
    p.mark();
    p.mark();
    for (int x = 1; x <= 8; ++x) {
      for (int y = 1; y <= 8; ++y) {
        const int want = (y == 3 ? 1 : 0) + (p.attacks(x - 6, y - 2) ? 2 : 0);
        ASSERT_EQ(AttackCount[x][y], want) << x << "," << y;
      }
    }
  }
}

// King A8, Queen B5, Bishop C2, Knight E7, Rook F4: the five marked together give, on every
// square, how many of them attack it.
TEST_F(AttacksTest, FivePiecesTogetherCountTheirAttackers) {
  const std::int16_t position[10] = {1, 1, 2, 4, 3, 7, 5, 2, 6, 5};
  std::copy(std::begin(position), std::end(position), HiddenPosition);
  MarkAllPieces();
  for (int x = 1; x <= 8; ++x) {
    for (int y = 1; y <= 8; ++y) {
      int attackers = 0;
      for (const Procedure& p : kProcedures) {
        attackers += p.attacks(x - position[HiddenX(p.piece)], y - position[HiddenY(p.piece)]);
      }
      EXPECT_EQ(AttackCount[x][y], attackers) << x << "," << y;
    }
  }
  for (int piece = 1; piece <= 5; ++piece)
    EXPECT_EQ(AttackCount[position[HiddenX(piece)]][position[HiddenY(piece)]], 0);
}

}  // namespace
}  // namespace tessal::model
