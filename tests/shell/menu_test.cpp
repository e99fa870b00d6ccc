// The start-up menu's exact bytes.
#include "shell/menu.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tessal::shell {
namespace {

TEST(Menu, TwentyTwoLinesOfThirtyOneCodePage437Characters) {
  const auto& lines = MenuLines();
  for (const auto& line : lines) EXPECT_EQ(line.size(), 31u) << line;
  // Row 2, the top of the title box, and row 7, the head of the key column.
  EXPECT_EQ(lines[0], "\xC9" + std::string(29, '\xCD') + "\xBB");
  EXPECT_EQ(lines[5], "\xCC" + std::string(5, '\xCD') + "\xCB" + std::string(23, '\xCD') + "\xB9");
  EXPECT_EQ(lines[11], "\xCC" + std::string(5, '\xCD') + "\xCE" + std::string(23, '\xCD') + "\xB9");
  EXPECT_EQ(lines[21], "\xC8" + std::string(5, '\xCD') + "\xCA" + std::string(23, '\xCD') + "\xBC");
  EXPECT_EQ(lines[1], "\xBA       Tessal generator      \xBA");
  EXPECT_EQ(lines[8], "\xBA  1  \xBA Plantronics Colorplus \xBA");
  EXPECT_EQ(lines[12], "\xBA     \xBA     EGA, MCGA, VGA    \xBA");
  EXPECT_EQ(lines[18], "\xBA     \xBA     OGA, HGC, HICC    \xBA");
  EXPECT_EQ(lines[20], "\xBA Esc \xBA         Exit          \xBA");
  // Four rows repeat a line above them: 5 = 2, 11 = 9, 17 = 13, 21 = 13.
  EXPECT_EQ(lines[3], lines[0]);
  EXPECT_EQ(lines[9], lines[7]);
  EXPECT_EQ(lines[15], lines[11]);
  EXPECT_EQ(lines[19], lines[11]);
  std::set<std::string> distinct(lines.begin(), lines.end());
  EXPECT_EQ(distinct.size(), 18u);
}

// Text row r covers pixel rows 8r - 8 to 8r - 1 and column c pixel columns 8c - 8 to 8c - 1;
// the menu spans columns 6 to 36, x 40 to 287.
TEST(Menu, ClicksOnAGroupOrOnExitActAsItsKey) {
  using Keys = std::vector<std::string>;
  const Keys one{"1"}, two{"2"}, three{"3"}, esc{"\x1b"}, none{};
  struct Row {
    int x, y;
    Keys want;
  } rows[] = {
      {40, 56, one},
      {287, 56, one},
      {160, 80, one},
      {160, 95, one},
      {39, 70, none},
      {288, 70, none},
      {160, 55, none},  // the head row 7
      {160, 96, none},  // row 13, between groups
      {160, 104, two},
      {160, 127, two},
      {160, 128, none},
      {160, 136, three},
      {40, 159, three},
      {160, 160, none},
      {160, 168, esc},
      {287, 175, esc},
      {160, 176, none},  // the bottom line,
                         // row 23
      {160, 20, none},   // the title
      {0, 0, none},
      {-1, 70, none},
      {160, -1, none},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(MenuKeysOfClick(row.x, row.y), row.want) << row.x << "," << row.y;
  }
}

}  // namespace
}  // namespace tessal::shell
