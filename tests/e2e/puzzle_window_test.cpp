// A whole puzzle played in the real window with X key events, from the menu to the correct
// verdict, the next puzzle and Esc.
#include <gtest/gtest.h>

#include "e2e/expected.h"
#include "e2e/game_window.h"
#include "model/board.h"
#include "platform/palette.h"

namespace tessal::e2e {
namespace {

constexpr std::uint32_t kSeed = 31337;
constexpr char kCongratulation[] = "   C o n g r a t u l a t i o n  ! ! !   ";

TEST_F(GameWindowTest, WholePuzzleToTheCorrectVerdictThenTheNextPuzzleThenEsc) {
  const auto solution = FirstPuzzleSolution(kSeed);
  ASSERT_NO_FATAL_FAILURE(StartGame({"--seed", std::to_string(kSeed)}));

  // Class 3: counts, placed pieces and the panel each have a colour of their own.
  std::string keys = "2";
  window->Type(keys);
  ASSERT_TRUE(Shows(HeadlessPicture(kSeed, keys), "fresh-board"));

  // Out of piece order, two files typed as capitals (with Shift held).
  std::string guess;
  for (int piece : {5, 3, 1, 4, 2}) guess += EntryKeys(solution, piece, piece == 3 || piece == 4);
  window->Type(guess);
  keys += guess;
  ASSERT_TRUE(Shows(HeadlessPicture(kSeed, keys), "verdict"));

  const auto shown = window->Capture();
  ASSERT_TRUE(shown.has_value());
  // The verdict fills text row 4, white on black.
  Picture verdict = *shown;
  PrintText(verdict, 4, 1, kCongratulation, kWhite);
  EXPECT_EQ(*shown, verdict) << "text row 4 is not the congratulation";
  // Each piece stands on its square in light green: the count is gone and the square's
  // interior holds nothing but the icon on black.
  const Rgb placed = platform::VgaDefaultPalette()[10];
  for (int piece = 1; piece <= model::kPieceCount; ++piece) {
    const int x = solution[model::HiddenX(piece)];
    const int y = solution[model::HiddenY(piece)];
    const int left = 82 + 17 * x;
    const int top = 26 + 17 * y;
    const int icon = CountColour(*shown, left, top, left + 15, top + 15, placed);
    EXPECT_GT(icon, 10) << "piece " << piece;
    EXPECT_EQ(icon + CountColour(*shown, left, top, left + 15, top + 15, kBlack), 256)
        << "piece " << piece;
  }

  // Esc only dismisses the verdict: the next puzzle comes, with a new position.
  window->Type("\x1b");
  keys += "\x1b";
  ASSERT_TRUE(Shows(HeadlessPicture(kSeed, keys), "next-puzzle"));
  const auto next = window->Capture();
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(CountColour(*next, 0, 24, 319, 31, kBlack), 320 * 8);
  EXPECT_TRUE(game.Running());

  window->Type("\x1b");
  ExpectExitCodeZero();
}

}  // namespace
}  // namespace tessal::e2e
