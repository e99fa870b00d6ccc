// The start-up menu in the real window: what it shows, the keys it ignores, the ways out, the
// missing display, and how little it works while it waits.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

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

// The menu busy-polls the keyboard, but each empty poll waits briefly for input, so the waiting
// menu costs next to nothing. The target is at most 2% of one core, measured and reported by
// scripts/measure-idle-cpu.sh; a test must not assert on timing, so the bound here is loose
// enough for any loaded machine and only catches a poll that spins without waiting.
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
              {"SDL_VIDEODRIVER", std::nullopt}});
  EXPECT_EQ(game.WaitForExit(kExitLimit), 1);
  const std::string error = game.ErrorOutput();
  const std::string prefix = "Illegal function call: ";
  const auto at = error.find(prefix);
  ASSERT_NE(at, std::string::npos) << "stderr: " << error;
  const auto end = error.find('\n', at);
  EXPECT_GT(end, at + prefix.size()) << "no reason given; stderr: " << error;
}

}  // namespace
}  // namespace tessal::e2e
