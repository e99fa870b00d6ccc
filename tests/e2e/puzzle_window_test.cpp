// A whole puzzle played in the real window with X key events, from the menu to the correct
// verdict, the next puzzle and Esc.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "e2e/expected.h"
#include "e2e/game_window.h"
#include "model/board.h"
#include "model/solver.h"
#include "platform/backend.h"
#include "platform/chance.h"
#include "platform/headless_backend.h"
#include "platform/palette.h"
#include "play/puzzle.h"
#include "shell/program.h"
#include "support/board_geometry.h"
#include "support/child_process.h"
#include "support/program_run.h"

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
    const int left = test::geometry::SquareInterior(x, y).x1;
    const int top = test::geometry::SquareInterior(x, y).y1;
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

std::string SolutionKeys(const std::array<std::int16_t, 10>& position) {
  std::string keys;
  for (int piece = 1; piece <= model::kPieceCount; ++piece)
    keys += EntryKeys(position, piece, false);
  return keys;
}

// The number of the seed's second puzzle, from a headless run that solves its first.
int SecondPuzzle(std::uint32_t seed) {
  std::string keys = "2" + SolutionKeys(FirstPuzzleSolution(seed)) + "x";
  platform::HeadlessBackend backend(test::Keys(keys));
  platform::ResetChance();
  platform::SetFixedSeed(seed);
  {
    const platform::ScopedBackend installed(backend);
    shell::RunProgram();
  }
  platform::ResetChance();
  return play::CurrentPuzzle();
}

// Waits until the window's title is the text; the title it had last.
std::string WaitForTitle(const XWindow& window, const std::string& title) {
  const auto deadline = std::chrono::steady_clock::now() + kPictureLimit;
  std::string shown = window.Title();
  while (shown != title && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    shown = window.Title();
  }
  return shown;
}

// Whether `xdotool search --name PATTERN` finds a window on the test's server (its exit status).
bool XdotoolFinds(const std::string& display, const std::string& pattern) {
  test::ChildProcess search;
  search.Start(TESSAL_XDOTOOL, {"search", "--name", pattern}, GameEnvironment(display));
  return search.WaitForExit(kExitLimit) == 0;
}

// The title as every X tool reads it: WM_NAME of the standard type STRING, in plain ASCII with
// "-" for the dash, and _NET_WM_NAME of type UTF8_STRING with the whole title; xdotool finds the
// window by it.
void ExpectTitleForEveryTool(const XWindow& window, const std::string& display,
                             const std::string& utf8, const std::string& ascii,
                             const std::string& pattern) {
  const auto name = window.TextProperty("WM_NAME");
  ASSERT_TRUE(name.has_value());
  EXPECT_EQ(name->type, "STRING");
  EXPECT_EQ(name->bytes, ascii);
  const auto netName = window.TextProperty("_NET_WM_NAME");
  ASSERT_TRUE(netName.has_value());
  EXPECT_EQ(netName->type, "UTF8_STRING");
  EXPECT_EQ(netName->bytes, utf8);
  EXPECT_TRUE(XdotoolFinds(display, pattern)) << pattern;
}

TEST_F(GameWindowTest, TheTitleNamesThePuzzleOnTheBoardFromTheFirstChosenOneOn) {
  ASSERT_NO_FATAL_FAILURE(StartGame({"--seed", std::to_string(kSeed), "--puzzle", "48000"}));
  EXPECT_EQ(window->Title(), "Tessal generator");
  ExpectTitleForEveryTool(*window, server.Name(), "Tessal generator", "Tessal generator",
                          "^Tessal generator$");

  // Puzzle 48,000: King H1, Queen G4, Bishop F7, Knight D2, Rook C5.
  std::string keys = "2";
  window->Type(keys);
  ASSERT_TRUE(Shows(HeadlessPicture(kSeed, keys, 48000), "puzzle-48000"));
  // Its grade: easy, from the 0s and the pieces' patterns alone.
  EXPECT_EQ(WaitForTitle(*window, "Tessal generator \u2014 puzzle 48000 (easy)"),
            "Tessal generator \u2014 puzzle 48000 (easy)");
  ExpectTitleForEveryTool(*window, server.Name(), "Tessal generator \u2014 puzzle 48000 (easy)",
                          "Tessal generator - puzzle 48000 (easy)", "puzzle 48000 \\(easy\\)");

  // Solved, the next puzzle is the seed's second, and the title follows it.
  const std::string guess = "1h12g43f74d25c5";
  window->Type(guess + "x");
  keys += guess + "x";
  ASSERT_TRUE(Shows(HeadlessPicture(kSeed, keys, 48000), "puzzle-after-48000"));
  const int second = SecondPuzzle(kSeed);
  const std::string title =
      WaitForTitle(*window, "Tessal generator \u2014 puzzle " + std::to_string(second) + " (" +
                                model::GradeName(model::GradeOfPuzzle(second)) + ")");
  EXPECT_EQ(title.rfind("Tessal generator \u2014 puzzle ", 0), 0u) << title;
  EXPECT_NE(title, "Tessal generator \u2014 puzzle 48000 (easy)");

  window->Type("\x1b");
  ExpectExitCodeZero();
}

}  // namespace
}  // namespace tessal::e2e
