// The board view of each adapter class, pixel for pixel: board, labels, prompt, panel, entry
// boxes, counts and pieces on squares.
#include "display/board_view.h"

#include <gtest/gtest.h>

#include <string>

#include "board_picture.h"
#include "display/profile.h"
#include "model/board.h"
#include "platform/screen.h"
#include "support/board_geometry.h"
#include "support/program_run.h"

namespace tessal::display {
namespace {

using platform::PixelAt;
using test::ClassLook;
using test::ExpectedPicture;

class BoardViewTest : public test::HeadlessTest, public ::testing::WithParamInterface<ClassLook> {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    stamps = test::CaptureGlyphStamps();
    model::ResetBoardModel();
    ResetDisplayState();
    ChooseAdapterClass(std::string(1, look().menuKey));
    // As the main loop finds it after the menu: mode 1, then a screen clear.
    platform::SetScreenMode(1);
    platform::SetTextSize(40, 25);
    platform::ClearScreen();
  }
  static const ClassLook& look() { return GetParam(); }
  ExpectedPicture Expected() const { return ExpectedPicture(look(), stamps); }

  // A different count on neighbouring squares, 0 to 5 over the board.
  static void SetCountPattern() {
    for (int x = 1; x <= 8; ++x) {
      for (int y = 1; y <= 8; ++y)
        model::AttackCount[x][y] = static_cast<std::int16_t>((x + 2 * y) % 6);
    }
  }
  // The whole view with counts, as the puzzle shows it before the first entry.
  static void DrawPuzzleView() {
    SetUpBoard();
    DrawPiecePanel();
    ChooseInk(1);
    ShowCounts();
  }
  void ExpectScreen(const ExpectedPicture& want) {
    const std::string differences = test::CompareWithScreen(want.pixels, look());
    EXPECT_EQ(differences, "");
    if (!differences.empty())
      SavePicture(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }

  test::GlyphStamps stamps;
};

TEST_P(BoardViewTest, SetUpBoardDrawsTheBoardLabelsAndPrompt) {
  SetUpBoard();
  EXPECT_EQ(platform::CurrentMode(), look().mode);
  ExpectedPicture want = Expected();
  want.Board();
  ExpectScreen(want);
  EXPECT_EQ(Ink, look().panelInk) << "SetUpBoard leaves the ink of request 2";
  EXPECT_EQ(platform::CursorRow(), 3);
  EXPECT_EQ(platform::CursorColumn(), 1);
}

TEST_P(BoardViewTest, BoardLandmarks) {
  SetUpBoard();
  const ClassLook& l = look();
  const int a8 = l.filled ? l.checkerColour : 0;
  const int a1 = l.filled ? l.boardFill : 0;
  EXPECT_TRUE(AllColour(99, 43, 114, 58, a8)) << "A8";
  EXPECT_TRUE(AllColour(218, 162, 233, 177, a8)) << "H1";
  // The other two corners keep BoardFill (or the background).
  EXPECT_TRUE(AllColour(99, 162, 114, 177, a1)) << "A1";
  EXPECT_TRUE(AllColour(218, 43, 233, 58, a1)) << "H8";
  // Grid lines: black in the filled style, the checker colour in the outline style.
  const int line = l.filled ? 0 : l.checkerColour;
  for (int i = 0; i <= 8; ++i) {
    const int x = test::geometry::GridLineX(i);
    const int y = test::geometry::GridLineY(i);
    EXPECT_TRUE(AllColour(x, 42, x, 178, line)) << "vertical " << i;
    EXPECT_TRUE(AllColour(98, y, 234, y, line)) << "horizontal " << i;
  }
  // The frame one pixel outside the board area.
  EXPECT_TRUE(AllColour(97, 41, 235, 41, l.frameColour));
  EXPECT_TRUE(AllColour(97, 179, 235, 179, l.frameColour));
  EXPECT_TRUE(AllColour(97, 41, 97, 179, l.frameColour));
  EXPECT_TRUE(AllColour(235, 41, 235, 179, l.frameColour));
  // Nothing right outside the frame except the labels' columns.
  EXPECT_TRUE(AllColour(96, 40, 236, 40, 0));
  EXPECT_TRUE(AllColour(236, 40, 319, 199, 0));
  EXPECT_TRUE(AllColour(94, 41, 96, 180, 0));
  EXPECT_TRUE(AllColour(0, 16, 83, 199, 0)) << "the panel is not part of the set-up";
  // Nothing but the prompt's text in pixel rows 0 to 40.
  EXPECT_TRUE(AllColour(0, 0, 319, 7, 0));
  EXPECT_TRUE(AllColour(0, 16, 319, 40, 0));
  EXPECT_GT(CountColour(0, 8, 319, 15, l.textColour), 200);
}

TEST_P(BoardViewTest, RankAndFileLabelsAtTheirPens) {
  SetUpBoard();
  // Rank digits 8..1 in x 84..93, one per row; file letters A..H in y 183..192, one per file.
  const int digitPixels[9] = {60, 48, 68, 56, 44, 68, 72, 44, 68};
  const int letterPixels[9] = {0, 62, 72, 50, 62, 60, 44, 66, 52};
  for (int y = 1; y <= 8; ++y) {
    const int top = test::geometry::RankLabelPen(y).y + 1;
    EXPECT_EQ(CountColour(84, top, 93, top + 9, look().labelInk), digitPixels[9 - y]) << y;
    EXPECT_GT(CountColour(84, top, 84, top + 9, look().labelInk), 0) << y;
    EXPECT_GT(CountColour(84, top, 93, top, look().labelInk), 0) << y;
  }
  for (int x = 1; x <= 8; ++x) {
    const int left = test::geometry::FileLabelPen(x).x + 1;
    EXPECT_EQ(CountColour(left, 183, left + 9, 192, look().labelInk), letterPixels[x]) << x;
    EXPECT_GT(CountColour(left, 183, left, 192, look().labelInk), 0) << x;
    EXPECT_GT(CountColour(left, 183, left + 9, 183, look().labelInk), 0) << x;
  }
  EXPECT_TRUE(AllColour(0, 193, 319, 199, 0));
  EXPECT_TRUE(AllColour(0, 180, 319, 182, 0));
}

TEST_P(BoardViewTest, PanelAndEntryBoxes) {
  SetUpBoard();
  DrawPiecePanel();
  ExpectedPicture want = Expected();
  want.Board();
  want.Panel();
  ExpectScreen(want);
  const int ink = look().panelInk;
  for (int k = 1; k <= 5; ++k) {
    const int top = test::geometry::PanelCellOutline(k).y1;  // 41, 71, 101, 131, 161
    EXPECT_TRUE(AllColour(34, top, 51, top, ink)) << k;
    EXPECT_TRUE(AllColour(34, top + 17, 51, top + 17, ink)) << k;
  }
  EXPECT_TRUE(AllColour(34, 41, 51, 41, ink)) << "the King's outline on the frame's top line";
  EXPECT_EQ(PixelAt(97, 41), look().frameColour);
  for (int top : {86, 116}) {
    EXPECT_TRUE(AllColour(268, top, 285, top, ink));
    EXPECT_TRUE(AllColour(268, top + 17, 285, top + 17, ink));
    EXPECT_TRUE(AllColour(268, top, 268, top + 17, ink));
    EXPECT_TRUE(AllColour(285, top, 285, top + 17, ink));
    EXPECT_TRUE(AllColour(269, top + 1, 284, top + 16, 0)) << "empty";
  }
}

TEST_P(BoardViewTest, CountsSitInsideTheirSquares) {
  SetCountPattern();
  DrawPuzzleView();
  ExpectedPicture want = Expected();
  want.Board();
  want.Panel();
  want.Counts();
  ExpectScreen(want);
  // The prompt leaves the cursor on row 3; one empty line after each board row moves it on,
  // printing nothing.
  EXPECT_EQ(platform::CursorRow(), 3 + 8);
  EXPECT_EQ(platform::CursorColumn(), 1);
}

TEST_P(BoardViewTest, SettingUpAgainKeepsThePanelDrawnBeforeIt) {
  // A wrong guess: clear, panel, board again, counts.
  SetCountPattern();
  DrawPuzzleView();
  platform::ClearScreen();
  ChooseInk(2);
  DrawPiecePanel();
  SetUpBoard();
  ChooseInk(1);
  ShowCounts();
  ExpectedPicture want = Expected();
  want.Board();
  want.Panel();
  want.Counts();
  ExpectScreen(want);
}

TEST_P(BoardViewTest, PieceOnSquareClearsExactlyTheSquareInterior) {
  SetCountPattern();
  DrawPuzzleView();
  ExpectedPicture want = Expected();
  want.Board();
  want.Panel();
  want.Counts();
  struct Square {
    int x, y, kind, left, top;  // the cleared block's top-left corner
  } named[] = {
      {1, 1, 1, 99, 43},    // A8
      {8, 8, 2, 218, 162},  // H1
      {2, 2, 3, 116, 60},   // B7
  };
  ChooseInk(10);
  for (const Square& s : named) {
    DrawPieceOnSquare(s.x, s.y, s.kind);
    for (int y = s.top; y < s.top + 16; ++y) {
      for (int x = s.left; x < s.left + 16; ++x) want.pixels[y * 320 + x] = 0;
    }
    want.Put(stamps.icons[s.kind], s.left + 1, s.top + 1, look().entryInk);
    ExpectScreen(want);
  }
  // Every square, every piece: its interior cleared, the icon at the piece's pen.
  for (int y = 1; y <= 8; ++y) {
    for (int x = 1; x <= 8; ++x) {
      const int kind = (x + y) % 5 + 1;
      DrawPieceOnSquare(x, y, kind);
      const test::geometry::Box square = test::geometry::SquareInterior(x, y);
      for (int py = square.y1; py <= square.y2; ++py) {
        for (int px = square.x1; px <= square.x2; ++px) want.pixels[py * 320 + px] = 0;
      }
      const test::geometry::Point pen = test::geometry::PiecePen(x, y);
      want.Put(stamps.icons[kind], pen.x, pen.y, look().entryInk);
    }
  }
  ExpectScreen(want);
}

TEST_P(BoardViewTest, EntryBoxShowsOnlyTheLatestGlyph) {
  SetUpBoard();
  DrawPiecePanel();
  ExpectedPicture want = Expected();
  want.Board();
  want.Panel();
  ChooseInk(10);
  UpdateEntryBox(FileBox, 3);
  UpdateEntryBox(RankBox, 8);
  // The second update in another ink: the old glyph goes, the outline takes the new ink.
  ChooseInk(1);
  UpdateEntryBox(FileBox, 1);
  want.CellFrame(269, 87, look().countInk);
  want.Put(stamps.letters[1], 271, 89, look().countInk);
  want.CellFrame(269, 117, look().entryInk);
  want.Put(stamps.digits[8], 271, 119, look().entryInk);
  ExpectScreen(want);
  UpdateEntryBox(RankBox, 4);
  want.CellFrame(269, 117, look().countInk);
  want.Put(stamps.digits[4], 271, 119, look().countInk);
  ExpectScreen(want);
  // The glyph inside the box, 3 pixels of black on every side.
  EXPECT_EQ(CountColour(272, 90, 281, 99, look().countInk), 62);
  EXPECT_TRUE(AllColour(269, 87, 271, 102, 0));
  EXPECT_TRUE(AllColour(282, 87, 284, 102, 0));
}

TEST_P(BoardViewTest, ThroughTheWholeProgram) {
  // Menu key, then the board; the keys run out while the puzzle waits for a piece.
  const auto end = Run(test::Keys(std::string(1, look().menuKey)));
  EXPECT_EQ(end.reason, platform::EndReason::kKeysRanOut);
  EXPECT_EQ(AdapterClass, look().adapterClass);
  EXPECT_EQ(platform::CurrentMode(), look().mode);
  ExpectedPicture want = Expected();
  want.Board();
  want.Panel();
  want.Counts();
  ExpectScreen(want);
  EXPECT_EQ(Ink, look().entryInk);
}

INSTANTIATE_TEST_SUITE_P(Classes, BoardViewTest, ::testing::ValuesIn(test::kClassLooks),
                         test::LookName);

}  // namespace
}  // namespace tessal::display
