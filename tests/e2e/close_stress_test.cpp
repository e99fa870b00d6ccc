// Closing the window at random moments, many times over: at the menu, at a fresh board, in the
// middle of an entry, at the verdict and while a puzzle is being generated. Every close must end
// the game with code 0 and nothing on standard error; an X error would end it with code 1 and
// say so there. TESSAL_CLOSE_ROUNDS sets the closes per state (the long run: 400, 2,000 in all),
// TESSAL_GAME another build of the game to close.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "e2e/game_window.h"

namespace tessal::e2e {
namespace {

using std::chrono::milliseconds;

struct CloseCase {
  const char* name;
  const char* keys;  // typed once the window is there
  int latestMs;      // the close comes at a random moment up to this long after the keys
};

void PrintTo(const CloseCase& c, std::ostream* out) {
  *out << c.name;
}

int Rounds() {
  const char* text = std::getenv("TESSAL_CLOSE_ROUNDS");
  return text != nullptr ? std::atoi(text) : 40;
}

class CloseAtRandom : public GameWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseAtRandom, EveryCloseEndsWithCodeZeroAndNoXError) {
  const CloseCase& c = GetParam();
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> before(0, 15);
  std::uniform_int_distribution<int> after(0, c.latestMs);
  const int rounds = Rounds();
  const char* other = std::getenv("TESSAL_GAME");
  const std::string program = other != nullptr ? other : TESSAL_GAME_PATH;
  alarm(static_cast<unsigned>(kTestLimitSeconds + 2 * rounds));  // a long run takes longer
  int clean = 0;
  for (int round = 0; round < rounds; ++round) {
    test::ChildProcess run;
    run.Start(program, {"--seed", "4711"}, GameEnvironment(server.Name()));
    auto shown = XWindow::WaitFor(server.Connection(), run.Pid(), kWindowTitle, kWindowLimit);
    ASSERT_TRUE(shown.has_value()) << "round " << round << ": " << run.ErrorOutput();
    std::this_thread::sleep_for(milliseconds(before(random)));
    shown->Focus();
    shown->Type(c.keys);
    std::this_thread::sleep_for(milliseconds(after(random)));
    shown->RequestClose();
    const std::optional<int> status = run.WaitForExit(kExitLimit);
    ASSERT_TRUE(status.has_value()) << "round " << round << ": still running after the close";
    ASSERT_EQ(*status, 0) << "round " << round << ": " << run.ErrorOutput();
    ASSERT_EQ(run.ErrorOutput(), "") << "round " << round;
    ++clean;
  }
  std::printf("%s: %d of %d closes ended with code 0 and nothing on standard error\n", c.name,
              clean, rounds);
}

INSTANTIATE_TEST_SUITE_P(
    States, CloseAtRandom,
    ::testing::Values(CloseCase{"Menu", "", 40}, CloseCase{"Generation", "2", 3},
                      CloseCase{"Board", "2", 40}, CloseCase{"MidEntry", "21a", 40},
                      // Every piece on rank 1: never the solution, so the wrong verdict shows.
                      CloseCase{"Verdict", "21a12b13c14d15e1", 40}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tessal::e2e
