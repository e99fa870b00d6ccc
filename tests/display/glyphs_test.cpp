// The glyph set: pixel counts, extents, shapes, and drawing without clearing behind.
#include "display/glyphs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/profile.h"
#include "platform/screen.h"
#include "support/program_run.h"

namespace tessal::display {
namespace {

using platform::PixelAt;

// The pen is the point that glyph offsets count from. From (150, 90) even the widest extent, -1 to
// 16 for the cell frame, covers x 149 to 166 and y 89 to 106, so no glyph comes near the edge of
// the 320x200 screen.
constexpr int kPenX = 150;
constexpr int kPenY = 90;
// The ink and the background differ from each other and from 0, which is what a cleared screen
// holds. The tests can therefore count drawn, untouched and blackened pixels separately.
constexpr int kInk = 9;
constexpr int kBackground = 5;

// One glyph with what it must measure. A single lo and hi serve both axes, so an extent is a
// square: 1 to 10 means 10x10 pixels, x 151 to 160 and y 91 to 100 at the test pen.
struct GlyphCase {
  std::string name;
  void (*draw)(int);
  int index;
  int pixels;  // distinct pixels set to Ink
  int lo, hi;  // the extent, from pen + (lo, lo) to pen + (hi, hi)
};

// Takes an index it ignores, so that the cell frame fits the same function pointer as the indexed
// glyphs. Its address also marks this glyph out: GlyphsKeepTheBackgroundBetweenTheirStrokes
// compares against it.
void CellFrame(int) {
  DrawCellFrame();
}

// Builds the table that the measuring tests loop over. The counts are written out by hand and not
// taken from GlyphSet, so a changed glyph fails until its number here, its picture further down
// and the same digit and letter counts in the board view test are changed too.
std::vector<GlyphCase> AllGlyphs() {
  std::vector<GlyphCase> cases;
  // Indexed by the digit itself. Each number is the sum of the rows in the picture below; digit 1
  // has rows of 3, 4, 5, 5, 4, 3, 2, 2, 10 and 10 pixels, which makes 48.
  const int digitPixels[9] = {60, 48, 68, 56, 44, 68, 72, 44, 68};
  for (int d = 0; d <= 8; ++d) {
    cases.push_back({"digit " + std::to_string(d), DrawDigit, d, digitPixels[d], 1, 10});
  }
  // Letters and icons are numbered from 1, so entry 0 of these two arrays is only a filler and the
  // loops skip it.
  const int letterPixels[9] = {0, 62, 72, 50, 62, 60, 44, 66, 52};
  for (int f = 1; f <= 8; ++f) {
    cases.push_back(
        {std::string("letter ") + char('A' + f - 1), DrawLetter, f, letterPixels[f], 1, 10});
  }
  const int iconPixels[6] = {0, 130, 124, 98, 120, 140};
  for (int k = 1; k <= 5; ++k) {
    cases.push_back({"icon " + std::to_string(k), DrawPieceIcon, k, iconPixels[k], 0, 13});
  }
  // Only the outline counts as ink: an 18x18 square one pixel thick has 4 * 18 - 4 = 68 pixels. It
  // runs from pen - 1 to pen + 16, around the 16x16 block that starts at the pen.
  cases.push_back({"cell frame", CellFrame, 0, 68, -1, 16});
  return cases;
}

class GlyphTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    platform::ResetScreen();
    ResetDisplayState();
    ChooseAdapterClass("2");  // class 3, whose ink is the requested colour
    // The mode is set directly, as no display profile is applied here. Mode 13 has 256 colours,
    // while mode 1 has four and could not hold 9 and 5 as separate colours.
    platform::SetScreenMode(13);
    // This has to follow the choice of class, because the ink rule depends on it: the profile
    // tests expect request 14 to give 3 in class 1, 1 in class 5 and 14 in class 3.
    ChooseInk(kInk);
  }
  static void Draw(const GlyphCase& glyph) {
    MovePen({kPenX, kPenY});
    glyph.draw(glyph.index);
  }
  // Box corners are inclusive, so this covers all 64000 pixels.
  static int Count(int colour) { return CountColour(0, 0, 319, 199, colour); }
};

TEST_F(GlyphTest, EachGlyphSetsItsPixelsAndFillsItsExtentExactly) {
  for (const GlyphCase& glyph : AllGlyphs()) {
    SCOPED_TRACE(glyph.name);
    platform::ClearScreen();
    Draw(glyph);
    // Counted over the whole screen here and over the extent alone below. The two can only both
    // equal the expected number if no ink lies outside the extent.
    EXPECT_EQ(Count(kInk), glyph.pixels);
    EXPECT_EQ(Count(kInk) + Count(0), 320 * 200) << "a colour other than Ink or 0";
    // Every ink pixel inside the extent, and the extent's four edges each touched.
    const int x1 = kPenX + glyph.lo, x2 = kPenX + glyph.hi;
    const int y1 = kPenY + glyph.lo, y2 = kPenY + glyph.hi;
    EXPECT_EQ(CountColour(x1, y1, x2, y2, kInk), glyph.pixels);
    // The extent must be tight as well as large enough: a glyph that is one column too narrow
    // would pass the count above but leave one of these edges empty.
    EXPECT_GT(CountColour(x1, y1, x1, y2, kInk), 0) << "left edge";
    EXPECT_GT(CountColour(x2, y1, x2, y2, kInk), 0) << "right edge";
    EXPECT_GT(CountColour(x1, y1, x2, y1, kInk), 0) << "top edge";
    EXPECT_GT(CountColour(x1, y2, x2, y2, kInk), 0) << "bottom edge";
    // The pen and the ink are read, not changed.
    EXPECT_EQ(PenX, kPenX);
    EXPECT_EQ(PenY, kPenY);
    EXPECT_EQ(Ink, kInk);
  }
}

// Drawing must depend only on the pen and the ink, not on what is already on the screen. A stroke
// that inverted pixels, for example, would undo itself on the second pass.
TEST_F(GlyphTest, DrawingTwiceChangesNothing) {
  for (const GlyphCase& glyph : AllGlyphs()) {
    SCOPED_TRACE(glyph.name);
    platform::ClearScreen();
    platform::FillBox(0, 0, 319, 199, kBackground);
    Draw(glyph);
    // Held by value, so the second drawing cannot alter the picture it is compared with.
    const platform::Pixels once = platform::ScreenPixels();
    Draw(glyph);
    EXPECT_TRUE(platform::ScreenPixels() == once);
  }
}

TEST_F(GlyphTest, GlyphsKeepTheBackgroundBetweenTheirStrokes) {
  for (const GlyphCase& glyph : AllGlyphs()) {
    SCOPED_TRACE(glyph.name);
    // Filling the whole screen also removes the glyph of the previous round, so no clear is needed
    // first.
    platform::FillBox(0, 0, 319, 199, kBackground);
    Draw(glyph);
    EXPECT_EQ(Count(kInk), glyph.pixels);
    if (glyph.draw == CellFrame) {
      // The one glyph that clears: its 16x16 block, before the outline.
      EXPECT_TRUE(AllColour(kPenX, kPenY, kPenX + 15, kPenY + 15, 0));
      // Exactly 16 * 16 black pixels on the whole screen, so the block does not spill past the
      // outline.
      EXPECT_EQ(Count(0), 256);
    } else {
      // Everything except the ink is still background. For digit 0 that is 64000 - 60 = 63940
      // pixels; a glyph that cleared its cell first would leave far fewer.
      EXPECT_EQ(Count(kBackground), 320 * 200 - glyph.pixels);
    }
  }
}

TEST_F(GlyphTest, DigitZeroIsARingWithItsInsideUntouched) {
  platform::FillBox(0, 0, 319, 199, kBackground);
  MovePen({kPenX, kPenY});
  DrawDigit(0);
  // The hole is the 6x6 block at offsets 3 to 8. The full 10x10 square less these 36 pixels and
  // the 4 corners gives the 60 counted next.
  EXPECT_TRUE(AllColour(kPenX + 3, kPenY + 3, kPenX + 8, kPenY + 8, kBackground));
  // Two pixels thick all round, the four outer corners left out.
  EXPECT_EQ(CountColour(kPenX + 1, kPenY + 1, kPenX + 10, kPenY + 10, kInk), 60);
  for (int corner : {0, 1}) {
    // 1 + 9 * corner is offset 1 or 10, so the two rounds check the left and then the right pair
    // of corners.
    EXPECT_EQ(PixelAt(kPenX + 1 + 9 * corner, kPenY + 1), kBackground);
    EXPECT_EQ(PixelAt(kPenX + 1 + 9 * corner, kPenY + 10), kBackground);
  }
}

// The drawn glyph as rows of '#' (Ink) and '.' (untouched), pen + (from, from) to pen + (to, to).
std::vector<std::string> Picture(int from, int to) {
  std::vector<std::string> rows;
  for (int y = from; y <= to; ++y) {
    std::string row;
    // Any colour other than kInk becomes '.', black and stray colours included. Telling those
    // apart is left to the counting tests.
    for (int x = from; x <= to; ++x) row += PixelAt(kPenX + x, kPenY + y) == kInk ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// Every glyph as it must look: digits and letters over pen + (1, 1) to (10, 10), icons over
// pen + (0, 0) to (13, 13). Counts and extents alone would let a box slip by a pixel.
struct GlyphPicture {
  const char* name;
  void (*draw)(int);
  int index;
  // The offset of both the first row and the first column. The other end follows from the number
  // of rows, so a picture must be square, with rows as long as there are rows.
  int from;
  std::vector<std::string> rows;
};

// Compares shape only within each picture's own square; ink outside it would go unnoticed here and
// is caught by the extent test above. The cell frame has no picture and rests on its counts.
TEST_F(GlyphTest, EachGlyphLooksAsDrawnHere) {
  // clang-format off
  const GlyphPicture pictures[] = {
    {"digit 0", DrawDigit, 0, 1, {
        ".########.",
        "##########",
        "##......##",
        "##......##",
        "##......##",
        "##......##",
        "##......##",
        "##......##",
        "##########",
        ".########.",
    }},
    {"digit 1", DrawDigit, 1, 1, {
        "...###....",
        "..####....",
        ".#####....",
        "###.##....",
        "##..##....",
        "#...##....",
        "....##....",
        "....##....",
        "##########",
        "##########",
    }},
    {"digit 2", DrawDigit, 2, 1, {
        "##########",
        "##########",
        "........##",
        "........##",
        "##########",
        "##########",
        "##........",
        "##........",
        "##########",
        "##########",
    }},
    {"digit 3", DrawDigit, 3, 1, {
        "#########.",
        "##########",
        "........##",
        "........##",
        "....#####.",
        "....#####.",
        "........##",
        "........##",
        "##########",
        "#########.",
    }},
    {"digit 4", DrawDigit, 4, 1, {
        "##......##",
        "##......##",
        "##......##",
        "##......##",
        "##########",
        "##########",
        "........##",
        "........##",
        "........##",
        "........##",
    }},
    {"digit 5", DrawDigit, 5, 1, {
        "##########",
        "##########",
        "##........",
        "##........",
        "##########",
        "##########",
        "........##",
        "........##",
        "##########",
        "##########",
    }},
    {"digit 6", DrawDigit, 6, 1, {
        "##########",
        "##########",
        "##........",
        "##........",
        "##########",
        "##########",
        "##......##",
        "##......##",
        "##########",
        "##########",
    }},
    {"digit 7", DrawDigit, 7, 1, {
        "##########",
        "##########",
        ".......###",
        "......###.",
        ".....###..",
        "....###...",
        "...###....",
        "..###.....",
        ".###......",
        "###.......",
    }},
    {"digit 8", DrawDigit, 8, 1, {
        ".########.",
        "##########",
        "##......##",
        "##......##",
        ".########.",
        ".########.",
        "##......##",
        "##......##",
        "##########",
        ".########.",
    }},
    {"letter A", DrawLetter, 1, 1, {
        ".########.",
        "##########",
        "##......##",
        "##......##",
        "##......##",
        "##########",
        "##########",
        "##......##",
        "##......##",
        "##......##",
    }},
    {"letter B", DrawLetter, 2, 1, {
        "#########.",
        "##########",
        "##......##",
        "##......##",
        "#########.",
        "#########.",
        "##......##",
        "##......##",
        "##########",
        "#########.",
    }},
    {"letter C", DrawLetter, 3, 1, {
        ".#########",
        "##########",
        "##........",
        "##........",
        "##........",
        "##........",
        "##........",
        "##........",
        "##########",
        ".#########",
    }},
    {"letter D", DrawLetter, 4, 1, {
        "#########.",
        "##########",
        "##......##",
        "##......##",
        "##......##",
        "##......##",
        "##......##",
        "##......##",
        "##########",
        "#########.",
    }},
    {"letter E", DrawLetter, 5, 1, {
        "##########",
        "##########",
        "##........",
        "##........",
        "######....",
        "######....",
        "##........",
        "##........",
        "##########",
        "##########",
    }},
    {"letter F", DrawLetter, 6, 1, {
        "##########",
        "##########",
        "##........",
        "##........",
        "######....",
        "######....",
        "##........",
        "##........",
        "##........",
        "##........",
    }},
    {"letter G", DrawLetter, 7, 1, {
        "##########",
        "##########",
        "##........",
        "##........",
        "##...#####",
        "##...#####",
        "##......##",
        "##......##",
        "##########",
        "##########",
    }},
    {"letter H", DrawLetter, 8, 1, {
        "##......##",
        "##......##",
        "##......##",
        "##......##",
        "##########",
        "##########",
        "##......##",
        "##......##",
        "##......##",
        "##......##",
    }},
    {"King", DrawPieceIcon, 1, 0, {
        "#.....##.....#",
        "##...####...##",
        "###.######.###",
        "##############",
        "..##########..",
        "..##########..",
        "....######....",
        "....######....",
        "....######....",
        "....######....",
        "..##########..",
        "..##########..",
        "##############",
        "##############",
    }},
    {"Queen", DrawPieceIcon, 2, 0, {
        "#..#..##..#..#",
        "##############",
        ".############.",
        "..##########..",
        "...########...",
        "....######....",
        ".....####.....",
        ".....####.....",
        "....######....",
        "....######....",
        "..##########..",
        "..##########..",
        "##############",
        "##############",
    }},
    {"Bishop", DrawPieceIcon, 3, 0, {
        "......##......",
        ".....####.....",
        "....######....",
        "....######....",
        "....######....",
        "....######....",
        "....######....",
        "....######....",
        ".....####.....",
        ".....####.....",
        "..##########..",
        "..##########..",
        "##############",
        "##############",
    }},
    {"Knight", DrawPieceIcon, 4, 0, {
        "....######....",
        "...########...",
        "..##########..",
        ".############.",
        "........######",
        "........######",
        ".......######.",
        "......######..",
        ".....######...",
        "....######....",
        "..##########..",
        "..##########..",
        "##############",
        "##############",
    }},
    {"Rook", DrawPieceIcon, 5, 0, {
        "##..##..##..##",
        "##..##..##..##",
        "##..##..##..##",
        "##..##..##..##",
        "##############",
        "##############",
        "..##########..",
        "..##########..",
        "....######....",
        "....######....",
        "..##########..",
        "..##########..",
        "##############",
        "##############",
    }},
  };
  // clang-format on
  for (const GlyphPicture& glyph : pictures) {
    SCOPED_TRACE(glyph.name);
    // Glyphs do not clear behind themselves, so without this the ink of the previous one would
    // show through at the same pen.
    platform::ClearScreen();
    MovePen({kPenX, kPenY});
    glyph.draw(glyph.index);
    // The last offset, inclusive: 1 + 10 - 1 = 10 for digits and letters, 0 + 14 - 1 = 13 for
    // icons.
    const int to = glyph.from + static_cast<int>(glyph.rows.size()) - 1;
    EXPECT_EQ(Picture(glyph.from, to), glyph.rows);
  }
}

TEST_F(GlyphTest, CharactersAreStrokesAndIconsAreFills) {
  // Turns a glyph's list of operations into a string with one letter each, so that a search for a
  // foreign letter checks the whole list. On the way it also requires each operation to draw in
  // the ink.
  auto kinds = [](const Glyph& glyph) {
    std::string out;
    for (const GlyphOp& op : glyph.ops) {
      // The list ends at the first kEnd entry; whatever follows it in the array is not looked at.
      if (op.kind == GlyphKind::kEnd) break;
      // The letter is picked by the numeric value of the kind, so this string must stay in step
      // with the order of GlyphKind. A '?' is in neither permitted set and fails the search.
      out += "?LBFP"[static_cast<int>(op.kind)];
      EXPECT_EQ(op.colour, GlyphColour::kInk);
    }
    return out;
  };
  for (int d = 0; d <= 8; ++d) {
    // npos means that no letter outside the set was found. An empty list would pass too, but then
    // the pixel counts fail.
    EXPECT_EQ(kinds(GlyphSet.digits[d]).find_first_not_of("LB"), std::string::npos) << d;
  }
  for (int f = 1; f <= 8; ++f) {
    EXPECT_EQ(kinds(GlyphSet.letters[f]).find_first_not_of("LB"), std::string::npos) << f;
  }
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(kinds(GlyphSet.icons[k]).find_first_not_of("FP"), std::string::npos) << k;
  }
  // Checked by hand instead of through kinds, which would reject the black fill. The order matters
  // to the glyph: first the block is cleared, then the outline is drawn around it.
  EXPECT_EQ(GlyphSet.cellFrame.ops[0].kind, GlyphKind::kFill);
  EXPECT_EQ(GlyphSet.cellFrame.ops[0].colour, GlyphColour::kBlack);
  EXPECT_EQ(GlyphSet.cellFrame.ops[1].kind, GlyphKind::kBox);
  EXPECT_EQ(GlyphSet.cellFrame.ops[1].colour, GlyphColour::kInk);
}

}  // namespace
}  // namespace tessal::display
