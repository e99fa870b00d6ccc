// The start-up menu in the real window: what it shows, the keys it ignores, the ways out, the
// missing display, and how little it works while it waits.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "e2e/expected.h"
#include "e2e/game_window.h"

namespace tessal::e2e {
namespace {

using std::chrono::milliseconds;

constexpr std::uint32_t kSeed = 4711;

std::vector<std::string> SeedArgs() {
  return {"--seed", std::to_string(kSeed)};
}

TEST_F(GameWindowTest, MenuTakesExactlyItsTextCellsInTheDefaultWindow) {
  // StartGame already waits for the exact menu picture: every pixel of the 320x200 screen,
  // the 22 lines at column 6 of rows 2 to 23 and black everywhere else.
  ASSERT_NO_FATAL_FAILURE(StartGame());
  EXPECT_EQ(window->Title(), kWindowTitle);
  // The largest whole scale that fits nine tenths of the 800x600 desktop at 4:3 is 2.
  const auto size = window->Size();
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, 640);
  EXPECT_EQ(size->height, 480);
  window->Type("\x1b");
  ExpectExitCodeZero();
}

// The window shows its picture through the window system's own image: no OpenGL (and no
// software renderer behind it) is loaded.
TEST_F(GameWindowTest, NoGlLibraryIsLoaded) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  std::ifstream maps("/proc/" + std::to_string(game.Pid()) + "/maps");
  ASSERT_TRUE(maps.is_open());
  int libraries = 0;
  for (std::string line; std::getline(maps, line);) {
    if (line.find(".so") == std::string::npos) continue;
    ++libraries;
    for (const char* gl : {"libGL", "libEGL", "_dri.so", "libgallium", "libLLVM"}) {
      EXPECT_EQ(line.find(gl), std::string::npos) << line;
    }
  }
  EXPECT_GT(libraries, 0) << "no shared library seen in the map";
  window->Type("\x1b");
  ExpectExitCodeZero();
}

TEST_F(GameWindowTest, KeysTheMenuDoesNotTakeChangeNothingAndAreGone) {
  ASSERT_NO_FATAL_FAILURE(StartGame(SeedArgs()));
  // "4" would select the Knight and Enter would reveal the pieces if either were still waiting
  // when the puzzle starts.
  for (unsigned long key : {XK_4, XK_0, XK_a, XK_Q, XK_Return, XK_KP_Enter, XK_Up, XK_Down, XK_Left,
                            XK_Right, XK_Home, XK_space, XK_F1, XK_4, XK_Return}) {
    window->PressKey(key);
  }
  const Picture menu = MenuPicture();
  const auto until = std::chrono::steady_clock::now() + milliseconds(400);
  while (std::chrono::steady_clock::now() < until) {
    const auto shown = window->Capture();
    ASSERT_TRUE(shown.has_value());
    ASSERT_EQ(*shown, menu) << DescribeDifference(*shown, menu);
    std::this_thread::sleep_for(milliseconds(40));
  }
  window->Type("2");
  EXPECT_TRUE(Shows(HeadlessPicture(kSeed, "2"), "fresh-board"));
  window->Type("\x1b");
  ExpectExitCodeZero();
}

TEST_F(GameWindowTest, EscAtTheMenuEndsWithCodeZero) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  window->Type("\x1b");
  ExpectExitCodeZero();
  EXPECT_EQ(game.ErrorOutput().find("Illegal function call"), std::string::npos);
}

TEST_F(GameWindowTest, ClosingTheWindowAtTheMenuEndsWithCodeZero) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  window->RequestClose();
  ExpectExitCodeZero();
}

TEST_F(GameWindowTest, ClosingTheWindowDuringAPuzzleEndsWithCodeZero) {
  ASSERT_NO_FATAL_FAILURE(StartGame(SeedArgs()));
  window->Type("1");
  ASSERT_TRUE(Shows(HeadlessPicture(kSeed, "1"), "fresh-board"));
  window->RequestClose();
  ExpectExitCodeZero();
}

TEST_F(GameWindowTest, ResizedOffShapeThePictureKeepsItsShapeBetweenBlackBars) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  // 800x480 is wider than 4:3: the picture takes the middle 640 columns.
  window->Resize(800, 480);
  ASSERT_TRUE(Shows(MenuPicture(), "menu-resized"));
  const auto size = window->Size();
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, 800);
  EXPECT_EQ(window->CountNotBlack(0, 0, 80, 480), 0);
  EXPECT_EQ(window->CountNotBlack(720, 0, 80, 480), 0);
  window->Type("\x1b");
  ExpectExitCodeZero();
}

// The menu polls the keyboard, but each empty poll sleeps until input arrives, so the waiting
// menu costs next to nothing. Its figures are measured and reported by scripts/bench-window.sh
// (make bench); a test must not assert on timing, so the bound here is loose enough for any
// loaded machine and only catches a poll that spins without waiting.
TEST_F(GameWindowTest, WaitingMenuDoesNotSpin) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  const auto before = game.CpuTicks();
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(milliseconds(3000));
  const auto after = game.CpuTicks();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(before.has_value() && after.has_value());
  const double percent = 100.0 * static_cast<double>(*after - *before) /
                         static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
  RecordProperty("idle_cpu_percent", std::to_string(percent));
  std::printf("idle CPU at the menu: %.2f%% of one core over %.1f s\n", percent, seconds);
  EXPECT_LT(percent, 25.0);
  window->Type("\x1b");
  ExpectExitCodeZero();
}

TEST(GameWithoutDisplay, SaysIllegalFunctionCallAndWhyAndEndsWithCodeOne) {
  test::ChildProcess game;
  game.Start(TESSAL_GAME_PATH, {},
             {{"DISPLAY", std::nullopt},
              {"WAYLAND_DISPLAY", std::nullopt},
              {"SDL_VIDEODRIVER", std::nullopt},
              {"XDG_RUNTIME_DIR", std::nullopt}});
  EXPECT_EQ(game.WaitForExit(kExitLimit), 1);
  // The game's own message comes first, with nothing of a library's before it.
  const std::string error = game.ErrorOutput();
  const std::string prefix = "Illegal function call: ";
  ASSERT_EQ(error.rfind(prefix, 0), 0u) << "stderr: " << error;
  const auto end = error.find('\n');
  EXPECT_GT(end, prefix.size()) << "no reason given; stderr: " << error;
  EXPECT_EQ(end, error.size() - 1) << "more than one line; stderr: " << error;
}

TEST_F(GameWindowTest, TheMenuShowsAtEveryWindowSizeBetweenBlackBars) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  // Client areas and where the 4:3 picture must go in each: the largest centred box of its shape.
  struct Size {
    int w, h;
    int left, top, pictureW, pictureH;
  } sizes[] = {
      {320, 240, 0, 0, 320, 240},    // the smallest window
      {800, 600, 0, 0, 800, 600},    // two and a half times
      {800, 300, 200, 0, 400, 300},  // wide: bars left and right
      {500, 600, 0, 112, 500, 375},  // tall: bars above and below
      {777, 555, 19, 0, 740, 555},   // no whole scale in either direction
  };
  for (const Size& s : sizes) {
    window->Resize(s.w, s.h);
    ASSERT_TRUE(Shows(MenuPicture(), "menu-" + std::to_string(s.w) + "x" + std::to_string(s.h)));
    const auto size = window->Size();
    ASSERT_TRUE(size.has_value());
    ASSERT_EQ(size->width, s.w);
    ASSERT_EQ(size->height, s.h);
    if (s.left > 0) {
      EXPECT_EQ(window->CountNotBlack(0, 0, s.left, s.h), 0);
    }
    const int right = s.w - s.left - s.pictureW;
    if (right > 0) {
      EXPECT_EQ(window->CountNotBlack(s.left + s.pictureW, 0, right, s.h), 0);
    }
    if (s.top > 0) {
      EXPECT_EQ(window->CountNotBlack(0, 0, s.w, s.top), 0);
    }
    const int below = s.h - s.top - s.pictureH;
    if (below > 0) {
      EXPECT_EQ(window->CountNotBlack(0, s.top + s.pictureH, s.w, below), 0);
    }
  }
  window->Type("\x1b");
  ExpectExitCodeZero();
}

// A --scale whose window the 800x600 desktop cannot hold opens the largest that fits, scale 2,
// and says so in one line.
class TooLargeScale : public GameWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TooLargeScale, OpensTheLargestWindowThatFitsAndSaysSo) {
  ASSERT_NO_FATAL_FAILURE(StartGame({"--scale", GetParam()}));
  const std::optional<WindowSize> size = window->Size();
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(std::pair(size->width, size->height), std::pair(640, 480));
  window->Type("\x1b");
  ExpectExitCodeZero();
  EXPECT_EQ(game.ErrorOutput(), std::string("tessal: a window at scale ") + GetParam() +
                                    " does not fit the 800x600 desktop; using scale 2\n");
}

INSTANTIATE_TEST_SUITE_P(Scales, TooLargeScale, ::testing::Values("3", "10", "100"));

// The waiting game sleeps in the kernel until something arrives; a stop signal must wake it.
class StopSignalWhileWaiting : public GameWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(StopSignalWhileWaiting, EndsTheGameWithCodeZero) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  std::this_thread::sleep_for(milliseconds(300));  // long asleep by now
  const auto sent = std::chrono::steady_clock::now();
  kill(game.Pid(), GetParam());
  ExpectExitCodeZero();
  EXPECT_EQ(game.ErrorOutput(), "");
  std::printf(
      "signal %d at the waiting menu: ended after %.1f ms\n", GetParam(),
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalWhileWaiting, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& param) {
                           return std::string(param.param == SIGINT ? "SIGINT" : "SIGTERM");
                         });

}  // namespace
}  // namespace tessal::e2e
