// Clicks as keys: every stage against the places a click can land, and every pixel of the
// picture against the board's and the panel's geometry.
#include "play/clicks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/board_geometry.h"

namespace tessal::play {
namespace {

using Keys = std::vector<std::string>;

struct Row {
  Stage stage;
  int fileTyped;
  int x, y;
  Keys want;
};

TEST(Clicks, EveryStageTakesOnlyItsPlaces) {
  const Row rows[] = {
      // Piece stage: inside panel cell k, its outline (34, 11 + 30k)-(51, 28 + 30k) included.
      {Stage::kPiece, 0, 34, 41, {"1"}},
      {Stage::kPiece, 0, 51, 58, {"1"}},
      {Stage::kPiece, 0, 42, 50, {"1"}},
      {Stage::kPiece, 0, 33, 41, {}},
      {Stage::kPiece, 0, 34, 40, {}},
      {Stage::kPiece, 0, 52, 50, {}},
      {Stage::kPiece, 0, 42, 59, {}},  // between the King's cell and the Queen's
      {Stage::kPiece, 0, 42, 71, {"2"}},
      {Stage::kPiece, 0, 42, 110, {"3"}},
      {Stage::kPiece, 0, 42, 140, {"4"}},
      {Stage::kPiece, 0, 51, 178, {"5"}},
      {Stage::kPiece, 0, 42, 179, {}},
      {Stage::kPiece, 0, 120, 70, {}},  // a square
      {Stage::kPiece, 0, 276, 95, {}},  // the file box
      // File stage: a square's 16x16 interior gives its file letter, then its rank digit.
      {Stage::kFile, 0, 99, 43, {"a", "8"}},
      {Stage::kFile, 0, 114, 58, {"a", "8"}},
      {Stage::kFile, 0, 120, 70, {"b", "7"}},
      {Stage::kFile, 0, 218, 162, {"h", "1"}},
      {Stage::kFile, 0, 233, 177, {"h", "1"}},
      {Stage::kFile, 0, 98, 50, {}},    // grid line
      {Stage::kFile, 0, 115, 50, {}},   // grid line
      {Stage::kFile, 0, 120, 59, {}},   // grid line
      {Stage::kFile, 0, 97, 41, {}},    // frame
      {Stage::kFile, 0, 234, 170, {}},  // right edge
      {Stage::kFile, 0, 90, 50, {}},    // the rank label
      {Stage::kFile, 0, 105, 186, {}},  // the file label
      {Stage::kFile, 0, 42, 50, {}},    // the panel
      // Rank stage: only a square of the file just typed, giving its rank digit.
      {Stage::kRank, 2, 120, 70, {"7"}},
      {Stage::kRank, 2, 131, 43, {"8"}},
      {Stage::kRank, 2, 116, 177, {"1"}},
      {Stage::kRank, 3, 120, 70, {}},
      {Stage::kRank, 3, 140, 70, {"7"}},
      {Stage::kRank, 3, 132, 70, {}},  // the grid line left of file c
      {Stage::kRank, 8, 233, 43, {"8"}},
      {Stage::kRank, 2, 42, 50, {}},  // the panel
      // A verdict: any click dismisses it.
      {Stage::kVerdict, 0, 0, 0, {" "}},
      {Stage::kVerdict, 0, 319, 199, {" "}},
      {Stage::kVerdict, 0, 120, 70, {" "}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(KeysOfClick(row.stage, row.fileTyped, row.x, row.y), row.want)
        << "stage " << static_cast<int>(row.stage) << ", file " << row.fileTyped << ", (" << row.x
        << ", " << row.y << ")";
  }
}

// Every pixel: a square's interior stands for its file and rank, a panel cell's outline and
// what it holds for its piece, as the board's geometry has them.
TEST(Clicks, EveryPixelOfThePictureByTheGeometry) {
  for (int py = 0; py < 200; ++py) {
    for (int px = 0; px < 320; ++px) {
      Keys square;
      for (int x = 1; x <= 8; ++x) {
        for (int y = 1; y <= 8; ++y) {
          if (test::geometry::SquareInterior(x, y).Contains(px, py)) {
            square = {std::string(1, static_cast<char>('a' + x - 1)),
                      std::string(1, static_cast<char>('0' + 9 - y))};
          }
        }
      }
      Keys panel;
      for (int k = 1; k <= 5; ++k) {
        if (test::geometry::PanelCellOutline(k).Contains(px, py)) {
          panel = {std::string(1, static_cast<char>('0' + k))};
        }
      }
      ASSERT_EQ(KeysOfClick(Stage::kFile, 0, px, py), square) << px << "," << py;
      ASSERT_EQ(KeysOfClick(Stage::kPiece, 0, px, py), panel) << px << "," << py;
      for (int file = 1; file <= 8; ++file) {
        const Keys rank =
            !square.empty() && square[0][0] == 'a' + file - 1 ? Keys{square[1]} : Keys{};
        ASSERT_EQ(KeysOfClick(Stage::kRank, file, px, py), rank) << px << "," << py;
      }
    }
  }
}

}  // namespace
}  // namespace tessal::play
