// The text layer: the cursor, PrintLine and the font.
#include <gtest/gtest.h>

#include "platform/internal/cp437.h"
#include "platform/internal/font.h"
#include "platform/screen.h"
#include "support/program_run.h"

namespace tessal::platform {
namespace {

// Tests place the cursor, print, then read back the cell characters, the pixels and the cursor.
// Rows and columns count from 1, in a grid of 25 rows by 40 columns with cells 8 pixels square.
// The cursor carries over from one call to the next, so each test locates it before printing.
class TextTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ResetScreen();
    SetScreenMode(1);
  }
};

TEST_F(TextTest, PrintLineDrawsFontCellsAndEndsTheLine) {
  LocateCursor(3, 5);
  PrintLine("Ab");
  EXPECT_EQ(TextAt(3, 5), 'A');
  EXPECT_EQ(TextAt(3, 6), 'b');
  EXPECT_EQ(CursorRow(), 4);
  EXPECT_EQ(CursorColumn(), 1);
  // Row 3, column 5 is pixels x 32..39, y 16..23; each set font bit is the text colour.
  const std::uint8_t* a = FontGlyph('A');
  for (int dy = 0; dy < 8; ++dy) {
    for (int dx = 0; dx < 8; ++dx) {
      // The top bit is the leftmost pixel: dx 0 tests 0x80, dx 7 tests 0x01.
      const int expected = (a[dy] & (0x80 >> dx)) ? 3 : 0;
      EXPECT_EQ(PixelAt(32 + dx, 16 + dy), expected) << dx << "," << dy;
    }
  }
  EXPECT_EQ(TextColour(), 3);
}

TEST_F(TextTest, TextPaintsItsCellBackgroundBlack) {
  FillBox(0, 0, 319, 7, 2);
  LocateCursor(1, 1);
  PrintLine(" ");
  EXPECT_TRUE(AllColour(0, 0, 7, 7, 0));
  // Only the printed cell is repainted; ending the line does not blank the rest of the row.
  EXPECT_TRUE(AllColour(8, 0, 319, 7, 2));
}

TEST_F(TextTest, EmptyTextOnlyMovesTheCursor) {
  FillBox(0, 0, 319, 199, 1);
  LocateCursor(7, 12);
  const int before = CountColour(0, 0, 319, 199, 1);
  PrintLine("");
  EXPECT_EQ(CountColour(0, 0, 319, 199, 1), before);
  EXPECT_EQ(CursorRow(), 8);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(TextTest, LocateWithoutColumnKeepsTheColumn) {
  LocateCursor(2, 9);
  LocateCursor(4);
  EXPECT_EQ(CursorRow(), 4);
  EXPECT_EQ(CursorColumn(), 9);
}

TEST_F(TextTest, AFullRowEndsOnTheNextRowNotTwoDown) {
  LocateCursor(2, 1);
  PrintLine(std::string(40, 'x'));
  EXPECT_EQ(TextAt(2, 40), 'x');
  EXPECT_EQ(TextAt(3, 1), 0);
  // Filling column 40 and ending the line must together move down one row; counting both would
  // give row 4.
  EXPECT_EQ(CursorRow(), 3);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(TextTest, ALongTextWrapsAndTheBottomRowScrolls) {
  LocateCursor(25, 1);
  // Forty characters fill row 25 and the last one goes on a new row, so after both scrolls row 23
  // is full and row 24 holds a single y.
  PrintLine(std::string(41, 'y'));
  EXPECT_EQ(TextAt(23, 1), 'y');  // scrolled up twice: once for the wrap, once for the line end
  EXPECT_EQ(TextAt(24, 1), 'y');
  EXPECT_EQ(TextAt(24, 2), 0);
  EXPECT_EQ(CursorRow(), 25);
}

TEST_F(TextTest, FontCoversTheMenuCharacters) {
  for (char32_t c : {U'╔', U'╗', U'╚', U'╝', U'═', U'║', U'╠', U'╣', U'╦', U'╩', U'╬'}) {
    auto byte = Cp437FromUnicode(c);
    ASSERT_TRUE(byte.has_value());
    const std::uint8_t* rows = FontGlyph(*byte);
    int bits = 0;
    for (int i = 0; i < 8; ++i) bits += __builtin_popcount(rows[i]);
    // Counts the set pixels of the 64 in the cell, so a blank or nearly blank glyph fails.
    EXPECT_GT(bits, 8) << std::hex << int(*byte);
  }
  EXPECT_EQ(Cp437FromUtf8("╔═╗"), "\xC9\xCD\xBB");
  EXPECT_EQ(Utf8FromCp437("\xBA\xCE"), "║╬");
  EXPECT_EQ(Cp437FromUtf8("a€b"), "a?b");
  // With nullopt as the substitute, a character that has no code page 437 byte is dropped instead
  // of becoming a question mark.
  EXPECT_EQ(Cp437FromUtf8("a€b", std::nullopt), "ab");
}

}  // namespace
}  // namespace tessal::platform
