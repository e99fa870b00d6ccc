// The port's overlay pictures: what they draw, what they leave to the picture under them, and
// their edges (the picture's, and every 64 pixels of a row, where their bookkeeping changes word).
#include "platform/overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/internal/font.h"

namespace tessal::platform {
namespace {

constexpr int kUnder = 9;

struct Rect {
  int left, top, right, bottom;  // both corners included
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The overlay put over a picture of colour kUnder, checked pixel by pixel: `want(x, y)` is the
// colour expected there, or -1 where the overlay draws nothing.
template <typename Want>
void ExpectPicture(const OverlayPicture& overlay, Want want, const std::string& what) {
  Pixels under;
  under.fill(kUnder);
  overlay.Over(under);
  int wrong = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int expected = want(x, y);
      const int shown = under[static_cast<std::size_t>(y * kScreenWidth + x)];
      const bool drawn = expected >= 0;
      if (overlay.Drawn(x, y) != drawn || shown != (drawn ? expected : kUnder)) {
        if (++wrong <= 5) {
          ADD_FAILURE() << what << ": at (" << x << ", " << y << ") shows " << shown
                        << (overlay.Drawn(x, y) ? " drawn" : " not drawn") << ", expected "
                        << expected;
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0) << what;
}

TEST(OverlayPictureTest, FilledBoxesCoverTheirPixelsInsideThePictureAndNothingElse) {
  struct Case {
    const char* what;
    Rect box;      // as asked, corners in any order
    Rect covered;  // what the picture holds of it
  };
  const std::vector<Case> cases = {
      {"within one word of a row", {10, 20, 30, 25}, {10, 20, 30, 25}},
      {"across the 64th pixel of a row", {60, 10, 70, 12}, {60, 10, 70, 12}},
      {"exactly one word", {64, 5, 127, 5}, {64, 5, 127, 5}},
      {"a word and a pixel either side", {63, 5, 128, 6}, {63, 5, 128, 6}},
      {"whole rows", {0, 0, 319, 1}, {0, 0, 319, 1}},
      {"the last pixel of a row and the first of the next", {319, 7, 319, 8}, {319, 7, 319, 8}},
      {"corners the other way round", {70, 12, 60, 10}, {60, 10, 70, 12}},
      {"past the top left corner", {-5, -5, 3, 3}, {0, 0, 3, 3}},
      {"past the bottom right corner", {318, 198, 400, 250}, {318, 198, 319, 199}},
      {"past both sides", {-100, 50, 500, 50}, {0, 50, 319, 50}},
      {"whole rows past the bottom", {0, 195, 319, 260}, {0, 195, 319, 199}},
      {"the whole picture and more", {-10, -10, 400, 300}, {0, 0, 319, 199}},
  };
  for (const Case& c : cases) {
    OverlayPicture overlay;
    overlay.FillBox(c.box.left, c.box.top, c.box.right, c.box.bottom, 4);
    ExpectPicture(
        overlay, [&](int x, int y) { return c.covered.Contains(x, y) ? 4 : -1; }, c.what);
  }
  OverlayPicture outside;
  outside.FillBox(200, -10, 210, -1, 4);
  outside.FillBox(320, 0, 330, 10, 4);
  outside.FillBox(-5, -9, 330, -1, 4);  // whole rows above and below the picture
  outside.FillBox(0, 200, 319, 210, 4);
  ExpectPicture(
      outside, [](int, int) { return -1; }, "boxes wholly outside the picture");
}

TEST(OverlayPictureTest, LaterDrawingWinsAndColourZeroIsDrawnNotSeeThrough) {
  OverlayPicture overlay;
  overlay.FillBox(0, 0, 319, 199, 0);  // a page's black ground hides the whole picture
  overlay.FillBox(100, 100, 139, 109, 5);
  overlay.DrawBox(1, 1, 318, 198, 15);
  const Rect box{100, 100, 139, 109};
  ExpectPicture(
      overlay,
      [&](int x, int y) {
        if (x == 1 || x == 318 || y == 1 || y == 198) {
          return (x >= 1 && x <= 318 && y >= 1 && y <= 198) ? 15 : 0;
        }
        return box.Contains(x, y) ? 5 : 0;
      },
      "a framed page");
}

TEST(OverlayPictureTest, AClearedPictureCoversNothingUntilDrawnAgain) {
  OverlayPicture overlay;
  overlay.FillBox(0, 0, 319, 199, 0);
  overlay.DrawText(8, 8, "Help", 3);
  overlay.Clear();
  ExpectPicture(
      overlay, [](int, int) { return -1; }, "a cleared page");
  overlay.SetPoint(100, 50, 0);  // colour 0 drawn is still drawn
  ExpectPicture(
      overlay, [](int x, int y) { return x == 100 && y == 50 ? 0 : -1; },
      "a point after the clearing");
}

TEST(OverlayPictureTest, LinesAndPointsKeepToThePicture) {
  OverlayPicture overlay;
  overlay.DrawLine(-2, -2, 3, 3, 6);      // diagonal, from outside in
  overlay.DrawLine(64, 196, 64, 205, 6);  // vertical, out at the bottom
  overlay.DrawLine(330, 20, 250, 20, 6);  // horizontal, right to left, in from the right
  overlay.DrawLine(-5, 30, 70, 30, 6);    // horizontal, in from the left, across a word's end
  overlay.DrawLine(10, -1, 20, -1, 6);    // rows just outside, and lines wholly left or right
  overlay.DrawLine(10, 200, 20, 200, 6);
  overlay.DrawLine(-9, 40, -1, 40, 6);
  overlay.DrawLine(320, 41, 400, 41, 6);
  overlay.SetPoint(-1, 50, 6);
  overlay.SetPoint(319, 199, 6);
  ExpectPicture(
      overlay,
      [](int x, int y) {
        const bool diagonal = x == y && x <= 3;
        const bool vertical = x == 64 && y >= 196;
        const bool horizontal = (y == 20 && x >= 250) || (y == 30 && x <= 70);
        const bool corner = x == 319 && y == 199;
        return diagonal || vertical || horizontal || corner ? 6 : -1;
      },
      "lines and points");
}

TEST(OverlayPictureTest, TextDrawsWholeCellsOnlyInkOnColourZero) {
  // Code page 437: 0xDB is the full block, every pixel ink; the space has none.
  constexpr char kBlock = '\xDB';
  struct Case {
    const char* what;
    int left, top;
    std::string text;
    std::vector<std::pair<int, char>> cells;  // left edge of each cell drawn, its character
    int top2;                                 // the cells' top
  };
  const std::vector<Case> cases = {
      {"a cell off the left edge is left out",
       -8,
       40,
       {kBlock, ' ', kBlock},
       {{0, ' '}, {8, kBlock}},
       40},
      {"a cell half off the left edge is left out", -4, 40, {kBlock, kBlock}, {{4, kBlock}}, 40},
      {"up to the right edge, not past it",
       304,
       0,
       {kBlock, kBlock, kBlock},
       {{304, kBlock}, {312, kBlock}},
       0},
      {"across the 64th pixel of the rows",
       60,
       100,
       {kBlock, ' ', 'A'},
       {{60, kBlock}, {68, ' '}, {76, 'A'}},
       100},
      {"on the last text row", 0, 192, {kBlock}, {{0, kBlock}}, 192},
  };
  for (const Case& c : cases) {
    OverlayPicture overlay;
    overlay.DrawText(c.left, c.top, c.text, 7);
    ExpectPicture(
        overlay,
        [&](int x, int y) {
          for (const auto& [left, character] : c.cells) {
            if (x < left || x >= left + 8 || y < c.top2 || y >= c.top2 + 8) continue;
            const std::uint8_t row = FontGlyph(static_cast<std::uint8_t>(character))[y - c.top2];
            return (row & (0x80 >> (x - left))) != 0 ? 7 : 0;
          }
          return -1;
        },
        c.what);
  }
  for (int top : {-1, 193, 250}) {
    OverlayPicture overlay;
    overlay.DrawText(0, top, std::string(2, kBlock), 7);
    ExpectPicture(
        overlay, [](int, int) { return -1; }, "a line of text past the top or bottom");
  }
}

}  // namespace
}  // namespace tessal::platform
