// The sheet's layout called as the program calls it, inside a game that is under way.
#include "print/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/board.h"

namespace tessal::print {
namespace {

double NoWidth(const std::string&, double, bool) {
  return 0;
}

// Laying out a sheet takes each puzzle's counts from the game's own marking; the game's hidden
// position and its counts are as they were before, whatever they held.
TEST(PrintLayout, LeavesTheGamesPuzzleAndCountsAsItFoundThem) {
  model::ResetBoardModel();
  // King c3, Queen a7, Bishop h5, Knight e1, Rook f8, as a game in progress might hold them,
  // and counts that no puzzle shows, in every cell of the table (index 0 included).
  const std::int16_t hidden[10] = {3, 6, 1, 2, 8, 4, 5, 8, 6, 1};
  std::copy(std::begin(hidden), std::end(hidden), model::HiddenPosition);
  for (int x = 0; x <= 8; ++x) {
    for (int y = 0; y <= 8; ++y) model::AttackCount[x][y] = static_cast<std::int16_t>(x * 9 + y);
  }

  SheetRequest request;
  request.puzzles = {1, 35165, 48000};
  const Document document = LayOut(request, NoWidth);
  ASSERT_FALSE(document.pages.empty());

  for (int i = 0; i < 10; ++i) EXPECT_EQ(model::HiddenPosition[i], hidden[i]) << "entry " << i;
  for (int x = 0; x <= 8; ++x) {
    for (int y = 0; y <= 8; ++y) EXPECT_EQ(model::AttackCount[x][y], x * 9 + y) << x << "," << y;
  }
  model::ResetBoardModel();
}

}  // namespace
}  // namespace tessal::print
