// Where the window puts the picture: letterboxing at the picture's shape, and the default scale.
#include "platform/internal/window_fit.h"

#include <gtest/gtest.h>

namespace tessal::platform {
namespace {

TEST(PictureFit, KeepsTheShapeWithBlackBars) {
  struct Case {
    int w, h;
    bool aspect;
    PictureRect want;
  } cases[] = {
      {960, 720, true, {0, 0, 960, 720}},     // exactly 4:3
      {1280, 720, true, {160, 0, 960, 720}},  // wide: bars left and right
      {960, 1000, true, {0, 140, 960, 720}},  // tall: bars above and below
      {321, 240, true, {0, 0, 320, 240}},     // one column left over: the bar goes right
      {640, 400, false, {0, 0, 640, 400}},    // square pixels: 16:10
      {800, 400, false, {80, 0, 640, 400}},
  };
  for (const auto& c : cases) {
    const PictureRect r = FitPicture(c.w, c.h, c.aspect);
    EXPECT_EQ(r, c.want) << c.w << "x" << c.h << " aspect " << c.aspect << ": got " << r.x << ","
                         << r.y << " " << r.w << "x" << r.h;
  }
}

TEST(PictureFit, DefaultScaleIsTheLargestWholeWindowInNineTenthsOfTheDesktop) {
  EXPECT_EQ(PictureHeight(true), 240);
  EXPECT_EQ(PictureHeight(false), 200);
  EXPECT_EQ(DefaultScale(1920, 1080, true), 4);   // 1280x960
  EXPECT_EQ(DefaultScale(1920, 1080, false), 4);  // 1280x800 (5 would be 1000 rows > 972)
  EXPECT_EQ(DefaultScale(1024, 768, true), 2);
  EXPECT_EQ(DefaultScale(300, 200, true), 1);  // never below 1
}

TEST(PictureFit, AScaleTooLargeForTheDesktopBecomesTheLargestThatFits) {
  EXPECT_EQ(FittingScale(3, 1920, 1080, true), 3);   // 960x720 fits as asked
  EXPECT_EQ(FittingScale(10, 1920, 1080, true), 4);  // 3200x2400 does not; 1280x960 does
  EXPECT_EQ(FittingScale(100, 1920, 1080, true), 4);
  EXPECT_EQ(FittingScale(100, 1920, 1080, false), 5);  // 1600x1000 with square pixels
  EXPECT_EQ(FittingScale(5, 1600, 1200, true), 5);     // exactly the desktop
  EXPECT_EQ(FittingScale(2, 300, 200, true), 1);       // never below 1
}

// A window point maps to the picture pixel drawn there: the picture scaled over the fitted
// rectangle, each window pixel showing the picture pixel under its centre.
TEST(PictureFit, WindowPointsMapToThePicturePixelUnderThem) {
  struct Case {
    PictureRect fit;
    int x, y;
    std::optional<PicturePoint> want;
  } cases[] = {
      {{0, 0, 960, 720}, 0, 0, PicturePoint{0, 0}},
      {{0, 0, 960, 720}, 2, 3, PicturePoint{0, 0}},  // pixel (0, 0) is 3 wide, 3.6 tall
      {{0, 0, 960, 720}, 3, 4, PicturePoint{1, 1}},
      {{0, 0, 960, 720}, 959, 719, PicturePoint{319, 199}},
      {{0, 0, 960, 720}, 960, 100, std::nullopt},
      {{160, 0, 960, 720}, 159, 100, std::nullopt},  // the bar at the left
      {{160, 0, 960, 720}, 160, 0, PicturePoint{0, 0}},
      {{160, 0, 960, 720}, 640, 360, PicturePoint{160, 100}},
      {{160, 0, 960, 720}, 1120, 360, std::nullopt},  // the bar at the right
      {{0, 140, 960, 720}, 480, 139, std::nullopt},   // the bar above
      {{0, 140, 960, 720}, 480, 859, PicturePoint{160, 199}},
      {{0, 140, 960, 720}, 480, 860, std::nullopt},  // the bar below
      {{0, 0, 320, 240}, 319, 239, PicturePoint{319, 199}},
      {{0, 0, 0, 0}, 0, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PicturePixelAt(c.fit, c.x, c.y), c.want)
        << c.x << "," << c.y << " in " << c.fit.x << "," << c.fit.y << " " << c.fit.w << "x"
        << c.fit.h;
  }
}

}  // namespace
}  // namespace tessal::platform
