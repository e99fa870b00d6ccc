// The display profiles of the three adapter classes, and the ink rule.
#include "display/profile.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "board_picture.h"
#include "display/glyphs.h"
#include "platform/palette.h"
#include "platform/screen.h"
#include "support/program_run.h"

namespace tessal::display {
namespace {

using test::ClassLook;
using test::kClassLooks;

// Outside the display its shared state can be read, not written: Ink changes only through
// ChooseInk, the colour roles only by the profile, the pen only by MovePen.
template <typename T>
constexpr bool kWritable = std::is_assignable_v<T, std::int16_t>;
static_assert(!kWritable<decltype((AdapterClass))> && !kWritable<decltype((Ink))>);
static_assert(!kWritable<decltype((PenX))> && !kWritable<decltype((PenY))>);
static_assert(!kWritable<decltype((BoardFill))> && !kWritable<decltype((GridColour))>);
static_assert(!kWritable<decltype((CheckerColour))> && !kWritable<decltype((FrameColour))>);

class ProfileTest : public test::HeadlessTest, public ::testing::WithParamInterface<ClassLook> {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    platform::ResetScreen();
    ResetDisplayState();
    // As the start-up leaves it: mode 1 with the menu on the screen.
    platform::SetScreenMode(1);
    platform::SetPoint(5, 5, 3);
    ChooseAdapterClass(std::string(1, GetParam().menuKey));
  }
};

TEST_P(ProfileTest, SetsTheModeTheColourRolesAndThePen) {
  const ClassLook& look = GetParam();
  MovePen({200, 150});
  ApplyDisplayProfile();
  EXPECT_EQ(platform::CurrentMode(), look.mode);
  EXPECT_EQ(BoardFill, look.boardFill);
  EXPECT_EQ(GridColour, look.gridColour);
  EXPECT_EQ(CheckerColour, look.checkerColour);
  EXPECT_EQ(FrameColour, look.frameColour);
  EXPECT_EQ(PenX, 3);
  EXPECT_EQ(PenY, 21);
  EXPECT_EQ(ActiveProfile().boardStyle, look.filled ? BoardStyle::kFilled : BoardStyle::kOutline);
}

TEST_P(ProfileTest, OnlyAModeChangeClearsTheScreen) {
  const ClassLook& look = GetParam();
  ApplyDisplayProfile();
  // Classes 1 and 5 stay in the menu's mode 1 and keep the picture; class 3 switches to 13.
  EXPECT_EQ(platform::PixelAt(5, 5), look.mode == 1 ? 3 : 0);
  platform::SetPoint(7, 7, 1);
  ApplyDisplayProfile();
  EXPECT_EQ(platform::PixelAt(7, 7), 1) << "the second set-up must leave the picture alone";
}

TEST_P(ProfileTest, PaletteIndicesShowTheClassColours) {
  const ClassLook& look = GetParam();
  ApplyDisplayProfile();
  const platform::Palette& palette = platform::CurrentPalette();
  auto dac = [](int r, int g, int b) {
    return platform::Rgb{platform::DacTo8(r), platform::DacTo8(g), platform::DacTo8(b)};
  };
  EXPECT_EQ(palette[0], dac(0, 0, 0));
  switch (look.adapterClass) {
    case 1:  // the register write: cyan, red, white
      EXPECT_EQ(palette, platform::CgaBurstOffPalette());
      EXPECT_EQ(palette[1], dac(0, 42, 42));
      EXPECT_EQ(palette[2], dac(42, 0, 0));
      EXPECT_EQ(palette[3], dac(63, 63, 63));
      break;
    case 3:
      EXPECT_EQ(palette[1], dac(0, 0, 42));
      EXPECT_EQ(palette[2], dac(0, 42, 0));
      EXPECT_EQ(palette[3], dac(0, 42, 42));
      EXPECT_EQ(palette[6], dac(42, 21, 0));
      EXPECT_EQ(palette[7], dac(42, 42, 42));
      EXPECT_EQ(palette[8], dac(21, 21, 21));
      EXPECT_EQ(palette[10], dac(21, 63, 21));
      break;
    case 5:  // no register write: mode 1 as set up
      EXPECT_EQ(palette, platform::CgaDefaultPalette());
      break;
  }
}

TEST_P(ProfileTest, InkRule) {
  const ClassLook& look = GetParam();
  struct Request {
    int colour, want;
  } requests[] = {
      {8, look.labelInk},
      {2, look.panelInk},
      {1, look.countInk},
      {10, look.entryInk},
  };
  for (const Request& r : requests) {
    ChooseInk(-5);
    ChooseInk(r.colour);
    EXPECT_EQ(Ink, r.want) << "request " << r.colour;
  }
  // Any other request follows the same rule.
  ChooseInk(14);
  EXPECT_EQ(Ink, look.adapterClass == 1 ? 3 : look.adapterClass == 5 ? 1 : 14);
}

INSTANTIATE_TEST_SUITE_P(Classes, ProfileTest, ::testing::ValuesIn(kClassLooks), test::LookName);

}  // namespace
}  // namespace tessal::display
