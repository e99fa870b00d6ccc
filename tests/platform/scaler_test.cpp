// Scaling the picture into a window: black bars, whole source pixels, every source pixel shown.
#include "platform/internal/scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace tessal::platform {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

// Pixel values that tell the palette index back: index i shows as 0x100 + i.
PixelValues IndexValues() {
  PixelValues values{};
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = 0x100u + static_cast<std::uint32_t>(i);
  return values;
}

struct Scaled {
  int width, height, pitch;
  std::vector<std::uint32_t> out;
  std::uint32_t At(int x, int y) const { return out[static_cast<std::size_t>(y * pitch + x)]; }
};

// The picture of `index(x, y)` scaled into an output of the size, with some slack in the pitch.
template <typename Index>
Scaled Scale(int width, int height, bool aspect, Index index) {
  Pixels pixels{};
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      pixels[static_cast<std::size_t>(y * kScreenWidth + x)] =
          static_cast<std::uint8_t>(index(x, y));
    }
  }
  Scaled s{width, height, width + 3, {}};
  s.out.assign(static_cast<std::size_t>(s.pitch * height), 0xDEADBEEFu);
  ScalePicture(pixels, IndexValues(), kBlack, MakeScaleMap(width, height, aspect), s.out.data(),
               s.pitch);
  return s;
}

struct Case {
  int width, height;
  bool aspect;
  int left, top, w, h;  // where the picture must go: the largest box of its shape, centred
};

const Case kCases[] = {
    {320, 240, true, 0, 0, 320, 240},   {640, 480, true, 0, 0, 640, 480},
    {1280, 960, true, 0, 0, 1280, 960}, {800, 480, true, 80, 0, 640, 480},
    {400, 600, true, 0, 150, 400, 300}, {1000, 700, true, 33, 0, 933, 700},
    {640, 400, false, 0, 0, 640, 400},  {1000, 400, false, 180, 0, 640, 400},
    {333, 251, true, 0, 0, 333, 250},  // the odd row left over goes below
};

TEST(Scaler, BarsAreBlackAndEveryOutputPixelIsInsideTheBox) {
  for (const Case& c : kCases) {
    const Scaled s = Scale(c.width, c.height, c.aspect, [](int, int) { return 7; });
    int inside = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const bool inBox = x >= c.left && x < c.left + c.w && y >= c.top && y < c.top + c.h;
        const std::uint32_t want = inBox ? 0x107u : kBlack;
        if (s.At(x, y) != want) {
          ADD_FAILURE() << c.width << "x" << c.height << " at " << x << "," << y;
          return;
        }
        inside += inBox ? 1 : 0;
      }
    }
    EXPECT_EQ(inside, c.w * c.h);
  }
}

// Along one axis, each window pixel shows one picture pixel; the picture pixels come in order,
// each in one unbroken run, none left out, the runs differing in length by at most one.
void ExpectEvenRuns(const std::vector<int>& shown, int sourceLength, const char* axis,
                    const Case& c) {
  std::vector<int> runs(static_cast<std::size_t>(sourceLength), 0);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    ASSERT_TRUE(shown[i] >= 0 && shown[i] < sourceLength) << axis;
    if (i > 0) {
      ASSERT_TRUE(shown[i] == shown[i - 1] || shown[i] == shown[i - 1] + 1) << axis << " " << i;
    }
    ++runs[static_cast<std::size_t>(shown[i])];
  }
  int shortest = runs[0];
  int longest = runs[0];
  for (int n : runs) {
    shortest = std::min(shortest, n);
    longest = std::max(longest, n);
  }
  EXPECT_GE(shortest, 1) << axis << " of " << c.width << "x" << c.height << ": a pixel left out";
  EXPECT_LE(longest - shortest, 1) << axis << " of " << c.width << "x" << c.height;
}

TEST(Scaler, EachPicturePixelTakesAnEvenShareOfTheBox) {
  for (const Case& c : kCases) {
    // A column is told by two pictures: its number's low eight bits, and the rest.
    const Scaled low = Scale(c.width, c.height, c.aspect, [](int x, int) { return x % 256; });
    const Scaled high = Scale(c.width, c.height, c.aspect, [](int x, int) { return x / 256; });
    const Scaled rows = Scale(c.width, c.height, c.aspect, [](int, int y) { return y; });
    std::vector<int> column;
    std::vector<int> row;
    const int middle = c.top + c.h / 2;
    for (int x = c.left; x < c.left + c.w; ++x) {
      column.push_back(static_cast<int>(high.At(x, middle) - 0x100u) * 256 +
                       static_cast<int>(low.At(x, middle) - 0x100u));
    }
    for (int y = c.top; y < c.top + c.h; ++y) {
      row.push_back(static_cast<int>(rows.At(c.left + c.w / 2, y)) - 0x100);
    }
    ExpectEvenRuns(column, kScreenWidth, "columns", c);
    ExpectEvenRuns(row, kScreenHeight, "rows", c);
  }
}

TEST(Scaler, WholeScalesGiveSquareBlocksOfTheSameSize) {
  // Three times in each direction with square pixels: every picture pixel a 3x3 block.
  const Scaled s = Scale(960, 600, false, [](int x, int y) { return (x * 7 + y * 13) % 256; });
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 960; ++x) {
      const auto want = 0x100u + static_cast<std::uint32_t>((x / 3 * 7 + y / 3 * 13) % 256);
      ASSERT_EQ(s.At(x, y), want) << x << "," << y;
    }
  }
}

TEST(Scaler, FourToThreeMakesRowsSixFifthsAsTallAsColumnsAreWide) {
  // 960x720: each column 3 pixels wide, each row 3.6 pixels tall, as 3 and 4 in turns (3 4 4 3 4
  // per five rows).
  const Scaled s = Scale(960, 720, true, [](int, int y) { return y; });
  std::vector<int> height(200, 0);
  for (int y = 0; y < 720; ++y) ++height[s.At(0, y) - 0x100];
  for (int y = 0; y < 200; y += 5) {
    int five = 0;
    for (int k = 0; k < 5; ++k) {
      EXPECT_TRUE(height[y + k] == 3 || height[y + k] == 4) << "row " << y + k;
      five += height[y + k];
    }
    EXPECT_EQ(five, 18) << "rows " << y << " to " << y + 4;
  }
}

// A new picture drawn over an old one a few picture rows at a time, as the window draws the rows
// that changed: the rows found for each run are exactly the window rows that show picture rows of
// the run, and drawing them alone gives the same window as scaling the new picture whole.
TEST(Scaler, ChangedRowsDrawnAloneGiveTheWholeNewPicture) {
  const auto old = [](int x, int y) { return (x + y) % 5; };
  const auto next = [](int x, int y) { return (x * 3 + y * 7) % 11 + 20; };
  // Runs of picture rows: one row, a few, the first and the last rows, one across a window row
  // that repeats the row above it.
  const std::vector<std::pair<int, int>> runs = {{0, 1}, {7, 8}, {50, 53}, {120, 160}, {199, 200}};
  for (const Case& c : kCases) {
    const Scaled rowsShown = Scale(c.width, c.height, c.aspect, [](int, int y) { return y; });
    const Scaled want = Scale(c.width, c.height, c.aspect, [&](int x, int y) {
      for (const auto& [first, end] : runs) {
        if (y >= first && y < end) return next(x, y);
      }
      return old(x, y);
    });
    Scaled got = Scale(c.width, c.height, c.aspect, old);
    Pixels pixels{};
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        pixels[static_cast<std::size_t>(y * kScreenWidth + x)] =
            static_cast<std::uint8_t>(next(x, y));
      }
    }
    const ScaleMap map = MakeScaleMap(c.width, c.height, c.aspect);
    for (const auto& [first, end] : runs) {
      const WindowRows rows = RowsShowing(map, first, end);
      for (int y = 0; y < c.height; ++y) {
        const bool inBox = y >= c.top && y < c.top + c.h;
        const int shows = inBox ? static_cast<int>(rowsShown.At(c.left, y)) - 0x100 : -1;
        EXPECT_EQ(y >= rows.first && y < rows.end, shows >= first && shows < end)
            << c.width << "x" << c.height << " window row " << y << ", run " << first;
      }
      ScaleRows(pixels, IndexValues(), kBlack, map, got.out.data(), got.pitch, rows.first,
                rows.end);
    }
    EXPECT_TRUE(got.out == want.out) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace tessal::platform
