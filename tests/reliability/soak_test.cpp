// The soak: a scripted player reads the counts off the screen, deduces the position from them
// alone and plays thousands of puzzles in a row, with wrong guesses, reveals and stray keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "count_reader.h"
#include "platform/backend.h"
#include "platform/chance.h"
#include "platform/end.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "play/puzzle.h"
#include "shell/program.h"
#include "support/position_rules.h"

namespace tessal::reliability {
namespace {

// How many puzzles the player solves before it presses Esc.
constexpr int kPuzzles = 3000;
// Peak memory is taken once this many puzzles are done, and again at the end.
constexpr int kWarmUpPuzzles = 100;

const std::string kEsc(1, platform::kEsc);
const std::string kEnter(1, platform::kEnter);

// The peak resident set of this process so far, in KiB, from /proc/self/status.
long PeakRssKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// What the player checks just before it presses a key.
enum class Check {
  kNone,
  kWrongVerdict,    // the wrong verdict is shown
  kCorrectVerdict,  // the correct verdict is shown
  kSameCounts,      // the redrawn board shows the counts read at the start of the puzzle
  kRevealed,        // the five deduced squares show pieces in the reveal's ink over their counts
};

struct Step {
  std::string key;
  Check check = Check::kNone;
};

// The player answers every key read with the next key of its plan.
class Player : public ScreenPlayer {
 public:
  explicit Player(std::uint32_t seed) : chance_(seed) {}

  int solved = 0;
  int wrongGuesses = 0;
  int reveals = 0;
  int ambiguous = 0;  // puzzles whose counts more than one allowed position shows
  long peakAtStartKiB = 0;
  std::vector<std::string> failures;

 private:
  std::string NextKey() override {
    if (plan_.empty()) return NewPuzzle();
    Step step = std::move(plan_.front());
    plan_.pop_front();
    Verify(step.check);
    return step.key;
  }

  void Fail(const std::string& what) {
    if (failures.size() < 10) {
      failures.push_back("puzzle " + std::to_string(solved + 1) + ": " + what);
    }
  }

  void Verify(Check check) {
    switch (check) {
      case Check::kNone:
        return;
      case Check::kWrongVerdict:
        if (VerdictRow() != play::kWrongVerdict) Fail("no wrong verdict: '" + VerdictRow() + "'");
        return;
      case Check::kCorrectVerdict:
        if (VerdictRow() != play::kCorrectVerdict) {
          Fail("no correct verdict: '" + VerdictRow() + "'");
        }
        ++solved;
        if (solved == kWarmUpPuzzles) peakAtStartKiB = PeakRssKiB();
        return;
      case Check::kSameCounts: {
        std::string problem;
        const auto counts = reader_->Read(problem);
        if (!counts) Fail("after the wrong verdict: " + problem);
        if (counts && *counts != counts_) Fail("the redrawn board shows other counts");
        return;
      }
      case Check::kRevealed:
        for (const Square& s : solution_) {
          if (!reader_->CoveredBy(s, kRevealInk))
            Fail("the reveal left a count on a hidden square");
        }
        return;
    }
  }

  // The first key read of a puzzle: read its counts, deduce the position, plan the puzzle.
  std::string NewPuzzle() {
    if (solved == kPuzzles) return kEsc;
    std::string problem;
    const auto counts = reader_->Read(problem);
    if (!counts) {
      Fail(problem);
      return kEsc;
    }
    counts_ = *counts;
    const std::vector<Position> found = PositionsShowing(counts_);
    if (found.empty()) {
      Fail("no allowed position shows these counts");
      return kEsc;
    }
    if (found.size() > 1) ++ambiguous;
    solution_ = found.front();
    Plan();
    return StrayKey();
  }

  int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(chance_); }

  // A key that the piece, file and rank stages all ignore.
  std::string StrayKey() {
    static const std::vector<std::string> strays = {"0",
                                                    "9",
                                                    "x",
                                                    "Z",
                                                    " ",
                                                    "\t",
                                                    "\b",
                                                    "!",
                                                    "\x82",
                                                    platform::ExtendedKey('\x48'),
                                                    platform::ExtendedKey('\x47'),
                                                    platform::ExtendedKey('\x53'),
                                                    std::string(1, '\0')};
    return strays[Roll(static_cast<int>(strays.size()))];
  }

  // A key a verdict takes: anything, Esc and Enter included.
  std::string DismissKey() {
    switch (Roll(4)) {
      case 0:
        return kEsc;
      case 1:
        return kEnter;
      case 2:
        return platform::ExtendedKey('\x50');
      default:
        return "q";
    }
  }

  void Press(std::string key, Check check = Check::kNone) {
    plan_.push_back(Step{std::move(key), check});
  }

  // Sometimes a stray key or a reveal at the stage the program is at.
  void Noise() {
    const int roll = Roll(10);
    if (roll == 0) {
      Press(kEnter);
      revealPending_ = true;
      ++reveals;
    } else if (roll < 3) {
      Press(StrayKey());
    }
  }

  // The next key after a reveal checks that it drew the hidden pieces.
  void PressChecked(std::string key) {
    const Check check = revealPending_ ? Check::kRevealed : Check::kNone;
    revealPending_ = false;
    Press(std::move(key), check);
  }

  // One whole attempt: the five pieces in a shuffled order, letters in either case.
  void Attempt(const Position& guess, Check firstCheck) {
    std::array<int, 5> order = {0, 1, 2, 3, 4};
    std::shuffle(order.begin(), order.end(), chance_);
    bool first = true;
    for (int piece : order) {
      const Square s = guess[piece];
      std::string pieceKey(1, static_cast<char>('1' + piece));
      if (first) {
        Press(pieceKey, firstCheck);
        first = false;
      } else {
        Noise();
        PressChecked(pieceKey);
      }
      Noise();
      PressChecked(std::string(1, static_cast<char>((Roll(2) ? 'A' : 'a') + s.x - 1)));
      Noise();
      PressChecked(std::string(1, static_cast<char>('0' + 9 - s.y)));
    }
  }

  // A wrong guess: one piece moved to another square, or two pieces swapped.
  Position WrongGuess() {
    Position guess = solution_;
    if (Roll(2) == 0) {
      const int a = Roll(5);
      const int b = (a + 1 + Roll(4)) % 5;
      std::swap(guess[a], guess[b]);
    } else {
      Square& s = guess[Roll(5)];
      const Square was = s;
      while (s == was) s = Square{1 + Roll(8), 1 + Roll(8)};
    }
    return guess;
  }

  // The puzzle's keys after its first one (a stray key): maybe a wrong attempt, which brings the
  // same counts back, then the right one, then a key for the verdict.
  void Plan() {
    revealPending_ = false;
    Noise();
    Check first = revealPending_ ? Check::kRevealed : Check::kNone;
    revealPending_ = false;
    if (Roll(3) == 0) {
      Attempt(WrongGuess(), first);
      ++wrongGuesses;
      Press(DismissKey(), Check::kWrongVerdict);
      first = Check::kSameCounts;
    }
    Attempt(solution_, first);
    Press(DismissKey(), Check::kCorrectVerdict);
  }

  static constexpr int kRevealInk = 2;

  std::mt19937 chance_;
  std::deque<Step> plan_;
  Counts counts_{};
  Position solution_{};
  bool revealPending_ = false;
};

TEST(Soak, ThousandsOfPuzzlesSolvedFromTheCountsOnTheScreen) {
  Player player(20240601);
  platform::ResetChance();
  platform::SetFixedSeed(4711);
  const platform::ProgramEnd end = [&] {
    const platform::ScopedBackend installed(player);
    player.ReadyReader();
    return shell::RunProgram();
  }();
  const long peakAtEnd = PeakRssKiB();

  for (const auto& failure : player.failures) ADD_FAILURE() << failure;
  EXPECT_EQ(end.reason, platform::EndReason::kEnded);
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(player.solved, kPuzzles);
  EXPECT_EQ(player.ambiguous, 0) << "puzzles whose counts fit more than one position";

  std::printf(
      "soak: %d puzzles solved, %d wrong guesses, %d reveals, %d ambiguous; peak RSS %ld "
      "KiB after %d puzzles, %ld KiB at the end\n",
      player.solved, player.wrongGuesses, player.reveals, player.ambiguous, player.peakAtStartKiB,
      kWarmUpPuzzles, peakAtEnd);
  ::testing::Test::RecordProperty("puzzles", player.solved);
  ::testing::Test::RecordProperty("peak_rss_kib_start", std::to_string(player.peakAtStartKiB));
  ::testing::Test::RecordProperty("peak_rss_kib_end", std::to_string(peakAtEnd));
}

// Every allowed position shows counts that no other allowed position shows, so a player who reads
// the counts can always tell the position.
TEST(Soak, EveryAllowedPositionShowsCountsOfItsOwn) {
  const std::vector<Position>& all = AllowedPositions();
  ASSERT_EQ(all.size(), 48000u);
  std::map<Counts, int> seen;
  for (const Position& position : all) ++seen[CountsOf(position)];
  EXPECT_EQ(seen.size(), all.size());
  int shared = 0;
  for (const auto& [counts, n] : seen) shared += n > 1 ? n : 0;
  EXPECT_EQ(shared, 0) << "positions that share their counts with another";
}

}  // namespace
}  // namespace tessal::reliability
