// Puzzles solved in the real window with X pointer events (XTest) alone: left clicks at the
// window points where the picture shows the menu group, the panel cells and the squares, at a
// window of exactly the picture's shape and again at one with black bars.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "e2e/expected.h"
#include "e2e/game_window.h"
#include "model/board.h"
#include "platform/backend.h"
#include "platform/chance.h"
#include "platform/headless_backend.h"
#include "platform/keyboard.h"
#include "platform/port_input.h"
#include "shell/program.h"
#include "support/board_geometry.h"

namespace tessal::e2e {
namespace {

constexpr std::uint32_t kSeed = 4242;

using Position = std::array<std::int16_t, 10>;
using Keys = std::vector<platform::Input>;

// The hidden position the program holds after these keys, from a headless run.
Position PositionAfter(const Keys& keys) {
  platform::HeadlessBackend backend(keys);
  platform::ResetChance();
  platform::SetFixedSeed(kSeed);
  {
    const platform::ScopedBackend installed(backend);
    shell::RunProgram();
  }
  platform::ResetChance();
  Position position{};
  for (int i = 0; i < 10; ++i) position[i] = model::HiddenPosition[i];
  return position;
}

// Clicks, in the window and into the keys of the headless run: panel cells and squares are
// clicked in their middle.
void ClickPicture(XWindow& window, Keys& keys, int x, int y) {
  window.ClickPicture(x, y);
  keys.emplace_back(platform::Click{{x, y}});
}

void SolveByClicks(XWindow& window, Keys& keys, const Position& position) {
  for (int piece = 1; piece <= model::kPieceCount; ++piece) {
    const test::geometry::Point panel = test::geometry::PanelCellMiddle(piece);
    const test::geometry::Point square = test::geometry::SquareMiddle(
        position[model::HiddenX(piece)], position[model::HiddenY(piece)]);
    ClickPicture(window, keys, panel.x, panel.y);
    ClickPicture(window, keys, square.x, square.y);
  }
}

TEST_F(GameWindowTest, PuzzlesSolvedByClicksAtTwoWindowSizesOneWithBars) {
  ASSERT_NO_FATAL_FAILURE(StartGame({"--seed", std::to_string(kSeed), "--scale", "2"}));
  const auto size = window->Size();
  ASSERT_TRUE(size.has_value());
  ASSERT_EQ(size->width, 640);
  ASSERT_EQ(size->height, 480);

  // The second group of the menu, text rows 14 to 16: adapter class 3.
  Keys keys;
  ClickPicture(*window, keys, 160, 116);
  ASSERT_TRUE(Shows(HeadlessPicture(kSeed, "2"), "board-after-a-click"));
  // F1: the help over the board; a click turns to its second page, a second one closes it,
  // and they do nothing else.
  window->PressKey(XK_F1);
  keys.push_back(platform::ExtendedKey(platform::extended::kF1));
  ASSERT_TRUE(Shows(HeadlessPicture(kSeed, keys), "help-in-the-window"));
  ClickPicture(*window, keys, 42, 50);
  ASSERT_TRUE(Shows(HeadlessPicture(kSeed, keys), "help-second-page-in-the-window"));
  ClickPicture(*window, keys, 42, 50);
  ASSERT_TRUE(Shows(HeadlessPicture(kSeed, "2"), "board-after-the-help"));
  // A right click marks square c6 (interior (133, 77)-(148, 92)), over the picture as the
  // headless run draws it; the marks stay through the help and a resize.
  const platform::Input mark = platform::RightClick{{141, 85}};
  window->ClickPicture(141, 85, 3);
  keys.push_back(mark);
  ASSERT_TRUE(Shows(HeadlessPicture(kSeed, keys), "a-mark-by-a-right-click"));
  ASSERT_FALSE(HeadlessPicture(kSeed, keys).pixels == HeadlessPicture(kSeed, "2").pixels);
  // F3 and then b 7 marks b7 from the keyboard.
  window->PressKey(XK_F3);
  window->Type("b7");
  keys.insert(keys.end(), {platform::ExtendedKey(platform::extended::kF3), "b", "7"});
  ASSERT_TRUE(Shows(HeadlessPicture(kSeed, keys), "a-mark-by-f3"));
  window->PressKey(XK_F1);
  keys.push_back(platform::ExtendedKey(platform::extended::kF1));
  ClickPicture(*window, keys, 42, 50);
  ClickPicture(*window, keys, 42, 50);
  window->Resize(720, 480);
  ASSERT_TRUE(Shows(HeadlessPicture(kSeed, keys), "the-mark-after-the-help-and-a-resize"));
  window->Resize(640, 480);
  SolveByClicks(*window, keys, PositionAfter(keys));
  ASSERT_TRUE(Shows(HeadlessPicture(kSeed, keys), "first-puzzle-solved-by-clicks"));

  // A click anywhere on the picture dismisses the verdict; the next puzzle, in a window wider
  // than the picture, with black bars left and right.
  ClickPicture(*window, keys, 300, 190);
  window->Resize(780, 480);
  ASSERT_TRUE(Shows(HeadlessPicture(kSeed, keys), "next-puzzle-with-bars"));
  const Position next = PositionAfter(keys);
  SolveByClicks(*window, keys, next);
  const Picture solved = HeadlessPicture(kSeed, keys);
  ASSERT_TRUE(Shows(solved, "second-puzzle-solved-by-clicks"));
  // A click on a bar is no click on the picture: the verdict stays.
  window->Click(30, 240);
  window->Click(760, 100);
  EXPECT_TRUE(Shows(solved, "verdict-after-clicks-on-the-bars"));

  // Esc dismisses the verdict, and at the next puzzle ends the program.
  window->Type("\x1b");
  keys.push_back("\x1b");
  ASSERT_TRUE(Shows(HeadlessPicture(kSeed, keys), "third-puzzle"));
  window->Type("\x1b");
  ExpectExitCodeZero();
}

// With square pixels (--no-aspect) the picture keeps its 320x200 shape, and clicks land where it
// shows them, in a window of that shape and in one with bars above and below it. A click mapped
// as for 4:3 lands rows away from its aim there: on the Rook's cell it falls between two cells.
TEST_F(GameWindowTest, WithSquarePixelsClicksLandWhereThePictureShowsThem) {
  ASSERT_NO_FATAL_FAILURE(
      StartGame({"--seed", std::to_string(kSeed), "--scale", "2", "--no-aspect"}));
  const auto size = window->Size();
  ASSERT_TRUE(size.has_value());
  ASSERT_EQ(size->width, 640);
  ASSERT_EQ(size->height, 400);

  Keys keys;
  ClickPicture(*window, keys, 160, 116);  // the menu's second group: adapter class 3
  ASSERT_TRUE(Shows(HeadlessPicture(kSeed, "2"), "square-pixels-board"));
  SolveByClicks(*window, keys, PositionAfter(keys));
  ASSERT_TRUE(Shows(HeadlessPicture(kSeed, keys), "square-pixels-solved"));

  // The next puzzle in a window with bars above and below the picture.
  ClickPicture(*window, keys, 300, 190);
  window->Resize(640, 560);
  ASSERT_TRUE(Shows(HeadlessPicture(kSeed, keys), "square-pixels-with-bars"));
  SolveByClicks(*window, keys, PositionAfter(keys));
  ASSERT_TRUE(Shows(HeadlessPicture(kSeed, keys), "square-pixels-solved-with-bars"));

  window->Type("\x1b");
  keys.push_back("\x1b");
  ASSERT_TRUE(Shows(HeadlessPicture(kSeed, keys), "square-pixels-third-puzzle"));
  window->Type("\x1b");
  ExpectExitCodeZero();
}

}  // namespace
}  // namespace tessal::e2e
