// The solver as a player: it reads the counts off the screen, with the hidden position wiped
// while it works, and types its chain's answer; the game must take it, puzzle after puzzle.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "count_reader.h"
#include "model/board.h"
#include "model/solver.h"
#include "platform/backend.h"
#include "platform/chance.h"
#include "platform/end.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "play/puzzle.h"
#include "shell/program.h"

namespace tessal::reliability {
namespace {

constexpr int kPuzzles = 40;

// Works in rounds of 16 keys: with the plan empty, NextKey solves the board on the screen and
// queues three keys for each of the five pieces and one for the verdict, then hands them out one
// per key read.
class SolverPlayer : public ScreenPlayer {
 public:
  int solved = 0;
  std::vector<std::string> failures;

 private:
  std::string NextKey() override {
    if (!plan_.empty()) {
      auto [key, verdict] = std::move(plan_.front());
      plan_.pop_front();
      // The flag marks the key that dismisses the verdict, so the row is read before that key goes
      // out. After a failure the key is still sent, and the next call ends the run.
      if (verdict) {
        if (VerdictRow() == play::kCorrectVerdict) {
          ++solved;
        } else {
          failures.push_back("puzzle " + std::to_string(solved + 1) + ": '" + VerdictRow() + "'");
        }
      }
      return key;
    }
    // An empty plan means the verdict was dismissed and the game is back at the piece stage, where
    // Esc ends the program.
    if (solved == kPuzzles || !failures.empty()) return std::string(1, platform::kEsc);
    std::string problem;
    const auto counts = reader_->Read(problem);
    if (!counts) {
      failures.push_back(problem);
      return std::string(1, platform::kEsc);
    }
    model::BoardCounts shown{};
    for (int x = 1; x <= 8; ++x) {
      // The reader and the model each have their own index function, so the counts are carried
      // over by x and y.
      for (int y = 1; y <= 8; ++y) shown[model::SquareIndex(x, y)] = (*counts)[CountIndex(x, y)];
    }
    // The hidden position is out of reach while the solver works.
    std::int16_t hidden[10];
    std::copy(std::begin(model::HiddenPosition), std::end(model::HiddenPosition), hidden);
    std::fill(std::begin(model::HiddenPosition), std::end(model::HiddenPosition), 0);
    const model::Solution solution = model::Solve(shown);
    // Restored before the result is looked at, so the game has its position back even when the
    // solver fails.
    std::copy(std::begin(hidden), std::end(hidden), model::HiddenPosition);
    if (!solution.solved) {
      failures.push_back("not solved");
      return std::string(1, platform::kEsc);
    }
    for (int piece = model::King; piece <= model::Rook; ++piece) {
      const int square = solution.square[piece];
      plan_.emplace_back(std::string(1, static_cast<char>('0' + piece)), false);
      // Files count from 1, so piece 1 on file 1 and rank 8 is typed as 1, a, 8.
      plan_.emplace_back(std::string(1, static_cast<char>('a' + model::FileOfSquare(square) - 1)),
                         false);
      plan_.emplace_back(
          std::string(1, static_cast<char>('0' + model::RankOfRow(model::RowOfSquare(square)))),
          false);
    }
    plan_.emplace_back("q", true);  // dismisses the verdict, once it is read
    // This call must itself answer a key read, so the first key leaves at once; its flag is false,
    // so there is no verdict to check.
    auto [key, verdict] = std::move(plan_.front());
    plan_.pop_front();
    return key;
  }

  std::deque<std::pair<std::string, bool>> plan_;
};

TEST(SolverPlay, TheChainFromTheScreenIsTheAnswerTheGameTakes) {
  SolverPlayer player;
  platform::ResetChance();
  platform::SetFixedSeed(1);
  // The lambda ends the backend's scope before the checks, while player, declared outside, keeps
  // its results.
  const platform::ProgramEnd end = [&] {
    const platform::ScopedBackend installed(player);
    player.ReadyReader();
    return shell::RunProgram();
  }();
  // Lifts the fixed seed, which would otherwise outlast this test.
  platform::SetFixedSeed(std::nullopt);
  for (const auto& failure : player.failures) ADD_FAILURE() << failure;
  EXPECT_EQ(end.reason, platform::EndReason::kEnded);
  EXPECT_EQ(player.solved, kPuzzles);
}

}  // namespace
}  // namespace tessal::reliability
