// The drawing primitives and the screen modes.
#include "platform/screen.h"

#include <gtest/gtest.h>

#include "platform/palette.h"
#include "support/program_run.h"

namespace tessal::platform {
namespace {

// Each test draws through the screen functions and reads the picture back, mostly by counting the
// pixels of one colour, so a gap or a stray pixel changes the total. SetUp resets the screen and
// enters mode 13 before each test; tests of mode 1 switch to it themselves. The picture, the mode
// and the cursor persist between calls, so cases that share a test call ClearScreen to keep counts
// from adding up.
class ScreenTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ResetScreen();
    SetScreenMode(13);
  }
  // The whole screen is searched, both corners included, so a pixel drawn in the wrong place is
  // counted too.
  static int Count(int colour) {
    return CountColour(0, 0, kScreenWidth - 1, kScreenHeight - 1, colour);
  }
};

TEST_F(ScreenTest, LinesIncludeBothEndsInEitherDirection) {
  struct Case {
    int x1, y1, x2, y2, pixels;
  } cases[] = {
      {10, 20, 30, 20, 21},  // horizontal
      {30, 20, 10, 20, 21},  // reversed
      {5, 5, 5, 15, 11},     // vertical
      {5, 15, 5, 5, 11},     // upwards
      {1, 4, 4, 1, 4},       // 45 degrees, rising
      {4, 1, 1, 4, 4},       // the same, other end first
      {7, 7, 7, 7, 1},       // one point
  };
  for (const auto& c : cases) {
    ClearScreen();
    DrawLine(c.x1, c.y1, c.x2, c.y2, 9);
    EXPECT_EQ(Count(9), c.pixels) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    EXPECT_EQ(PixelAt(c.x1, c.y1), 9);
    EXPECT_EQ(PixelAt(c.x2, c.y2), 9);
  }
  ClearScreen();
  DrawLine(1, 4, 4, 1, 9);
  // Equal steps in x and y leave no choice of pixel: (1, 4), (2, 3), (3, 2), (4, 1).
  for (int i = 0; i < 4; ++i) EXPECT_EQ(PixelAt(1 + i, 4 - i), 9);
}

TEST_F(ScreenTest, BoxesAndFillsIncludeCornersInEitherOrder) {
  DrawBox(30, 40, 10, 20, 5);  // corners given bottom-right first
  // Top and bottom edges have 21 pixels each (x 10..30). The sides add only 19 each (y 21..39),
  // because the corners are already counted: 80 in all.
  EXPECT_EQ(Count(5), 2 * 21 + 2 * 19);
  EXPECT_EQ(PixelAt(10, 20), 5);
  EXPECT_EQ(PixelAt(30, 40), 5);
  EXPECT_EQ(PixelAt(20, 30), 0);  // hollow

  ClearScreen();
  FillBox(30, 20, 10, 40, 6);
  EXPECT_EQ(Count(6), 21 * 21);
  EXPECT_TRUE(AllColour(10, 20, 30, 40, 6));
}

TEST_F(ScreenTest, DegenerateBoxes) {
  FillBox(8, 8, 8, 8, 4);
  EXPECT_EQ(Count(4), 1);
  ClearScreen();
  FillBox(3, 9, 12, 9, 4);  // y1 = y2: a horizontal line
  EXPECT_EQ(Count(4), 10);
  EXPECT_TRUE(AllColour(3, 9, 12, 9, 4));
  ClearScreen();
  DrawBox(8, 8, 8, 8, 4);
  EXPECT_EQ(Count(4), 1);
  ClearScreen();
  DrawBox(2, 2, 3, 3, 4);  // two pixels wide: as a filled box
  EXPECT_EQ(Count(4), 4);
}

TEST_F(ScreenTest, NothingOutsideTheScreenIsDrawn) {
  FillBox(-50, -50, 400, 300, 7);
  EXPECT_EQ(Count(7), kScreenWidth * kScreenHeight);
  ClearScreen();
  DrawBox(-1, -1, kScreenWidth, kScreenHeight, 7);  // every edge off screen
  // Edges off screen are dropped, not pulled in to the border, which would leave a visible frame.
  EXPECT_EQ(Count(7), 0);
  DrawLine(-10, 5, 5, 5, 7);
  // Of x -10..5 only 0..5 is on screen, hence 6 pixels.
  EXPECT_EQ(Count(7), 6);
  SetPoint(kScreenWidth, 0, 7);
  SetPoint(0, -1, 7);
  // Still the 6 pixels of the line: a point past an edge must not wrap round to a neighbouring
  // row.
  EXPECT_EQ(Count(7), 6);
  DrawLine(310, 190, 330, 210, 8);  // a diagonal running off the corner
  // The visible part runs from (310, 190) to (319, 199).
  EXPECT_EQ(Count(8), 10);
}

TEST_F(ScreenTest, SameModeKeepsPixelsNewModeClears) {
  FillBox(0, 0, 9, 9, 3);
  // Taken after the fill, so only the SetScreenMode call below could change it.
  const auto version = PictureVersion();
  SetScreenMode(13);
  EXPECT_EQ(Count(3), 100);
  EXPECT_EQ(PictureVersion(), version);

  SetScreenMode(1);
  EXPECT_EQ(CurrentMode(), 1);
  EXPECT_EQ(Count(0), kScreenWidth * kScreenHeight);
  FillBox(0, 0, 9, 9, 2);
  // Moved away from row 1, column 1, where ClearScreen puts it, so a cursor reset by the repeated
  // mode call would show.
  LocateCursor(5, 7);
  SetScreenMode(1);
  EXPECT_EQ(Count(2), 100);
  EXPECT_EQ(CursorRow(), 5);
  EXPECT_EQ(CursorColumn(), 7);
}

TEST_F(ScreenTest, ModeOneHasFourColours) {
  SetScreenMode(1);
  SetPoint(0, 0, 10);
  // Only the low two bits count: 10 is binary 1010, which leaves 10, or 2.
  EXPECT_EQ(PixelAt(0, 0), 2);
  SetPoint(0, 0, 3);
  EXPECT_EQ(PixelAt(0, 0), 3);
}

TEST_F(ScreenTest, PalettesFollowModeAndRegister) {
  SetScreenMode(1);
  EXPECT_EQ(CurrentPalette()[1], (Rgb{85, 255, 255}));
  EXPECT_EQ(CurrentPalette()[2], (Rgb{255, 85, 255}));
  EXPECT_EQ(CurrentPalette()[3], (Rgb{255, 255, 255}));
  FillBox(0, 0, 5, 5, 1);
  WritePort(0x3D8, 0x2E);
  EXPECT_EQ(CurrentPalette()[1], (Rgb{0, 170, 170}));
  EXPECT_EQ(CurrentPalette()[2], (Rgb{170, 0, 0}));
  EXPECT_EQ(CurrentPalette()[3], (Rgb{255, 255, 255}));
  EXPECT_EQ(Count(1), 36);  // the picture stays; only its colours change
  SetScreenMode(1);         // the mode in force: the colour set stays
  EXPECT_EQ(CurrentPalette()[2], (Rgb{170, 0, 0}));
  SetScreenMode(13);
  SetScreenMode(1);  // a new mode: back to the standard set
  EXPECT_EQ(CurrentPalette()[2], (Rgb{255, 85, 255}));
  // The standard set is in force here, so if this port acted as 0x3D8 does, entry 2 would turn to
  // (170, 0, 0).
  WritePort(0x3D9, 0x2E);  // another port changes nothing
  EXPECT_EQ(CurrentPalette()[2], (Rgb{255, 85, 255}));
}

TEST_F(ScreenTest, VgaDefaultPalette) {
  const Palette& p = VgaDefaultPalette();
  struct Case {
    int index, r, g, b;  // 0..63 levels
  } cases[] = {{0, 0, 0, 0},     {1, 0, 0, 42},   {2, 0, 42, 0},     {3, 0, 42, 42},
               {6, 42, 21, 0},   {7, 42, 42, 42}, {8, 21, 21, 21},   {10, 21, 63, 21},
               {15, 63, 63, 63}, {16, 0, 0, 0},   {31, 63, 63, 63},  {32, 0, 0, 63},
               {40, 63, 0, 0},   {48, 0, 63, 0},  {52, 0, 63, 63},   {56, 31, 31, 63},
               {104, 0, 0, 28},  {176, 0, 0, 16}, {247, 11, 12, 16}, {248, 0, 0, 0},
               {255, 0, 0, 0}};
  for (const auto& c : cases) {
    // The expected levels go through DacTo8 as well, so this checks the table's levels and their
    // order, not the conversion by itself.
    EXPECT_EQ(p[c.index], (Rgb{DacTo8(c.r), DacTo8(c.g), DacTo8(c.b)})) << "index " << c.index;
  }
}

TEST_F(ScreenTest, ClearScreenHomesTheCursor) {
  FillBox(0, 0, 319, 199, 12);
  LocateCursor(9, 9);
  ClearScreen();
  EXPECT_EQ(Count(0), kScreenWidth * kScreenHeight);
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(ScreenTest, AModeTheDisplayCannotShowStopsTheProgram) {
  // SetUp has already entered mode 13. The reset goes back to kStartScreen, the mode that must
  // still be current after the failed change.
  ResetScreen();
  // This text must come back at the end of the error message checked below.
  backend.FailToOpen("no display");
  ::testing::internal::CaptureStderr();
  SetScreenMode(1);
  ASSERT_TRUE(ProgramEnded());
  EXPECT_EQ(HowProgramEnded().reason, EndReason::kFailed);
  EXPECT_EQ(HowProgramEnded().exitCode, 1);
  EXPECT_EQ(CurrentMode(), kStartScreen);  // the mode stays as it was
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Illegal function call: no display\n");
}

}  // namespace
}  // namespace tessal::platform
