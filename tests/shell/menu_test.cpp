// The start-up menu's exact bytes.
#include "shell/menu.h"

#include <gtest/gtest.h>

#include <set>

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

}  // namespace
}  // namespace tessal::shell
