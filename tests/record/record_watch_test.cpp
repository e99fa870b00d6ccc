// The record's watch over the game, in-process: after a right verdict the title says the time and
// hints until the next board, and the game itself (its pictures, keys and captions otherwise) is
// the same with a record watching as without.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/backend.h"
#include "platform/chance.h"
#include "platform/headless_backend.h"
#include "platform/keyboard.h"
#include "record/record_support.h"
#include "record/tracker.h"
#include "shell/program.h"
#include "support/program_run.h"

namespace tessal::record_test {
namespace {

using namespace std::chrono_literals;

struct Game {
  std::vector<platform::Caption> captions;
  std::vector<platform::Pixels> pictures;  // the picture before each key
  std::vector<record::PuzzleEntry> entries;
};

Game Play(const std::string& keys, bool watched) {
  Game run;
  // '#' stands for F2.
  std::vector<platform::Input> inputs;
  for (char c : keys) {
    if (c == '#') {
      inputs.emplace_back(platform::ExtendedKey(platform::extended::kF2));
    } else {
      inputs.emplace_back(std::string(1, c));
    }
  }
  platform::HeadlessBackend backend(std::move(inputs));
  backend.KeepClock(std::chrono::system_clock::from_time_t(1797760800), 10s);
  backend.OnKey([&](const platform::Input&) { run.pictures.push_back(backend.PresentedPixels()); });
  record::Tracker tracker([&](const record::PuzzleEntry& e) { run.entries.push_back(e); });
  // The puzzles after the first are drawn: from a fixed seed, so that both runs of a test draw
  // the same ones (the clock's second may change between them).
  platform::SetFixedSeed(7);
  {
    const platform::ScopedBackend installed(backend);
    shell::RunProgram(1, watched ? &tracker : nullptr);
  }
  platform::SetFixedSeed(std::nullopt);
  run.captions = backend.Captions();
  return run;
}

TEST(RecordWatch, TheTitleSaysTheTimeAndHintsAfterARightVerdictUntilTheNextBoard) {
  // Puzzle 1 with one hint (F2, a key closing it, a stray key), solved in 15 keys: 18 keys of
  // 10 s after the board; the verdict dismissed; the next puzzle's board.
  const Game run = Play("1# x" + SolveKeys(1) + " ", true);
  ASSERT_GE(run.captions.size(), 3u);
  const std::size_t n = run.captions.size();
  EXPECT_EQ(run.captions[n - 3].title, "Tessal generator \u2014 puzzle 1 (easy)");
  EXPECT_EQ(run.captions[n - 2].title,
            "Tessal generator \u2014 puzzle 1 (easy) \u2014 solved in 3:00, 1 hint");
  EXPECT_EQ(run.captions[n - 2].label, "Puzzle 1 (easy)");
  EXPECT_EQ(run.captions[n - 1].title.find("solved"), std::string::npos);
  EXPECT_NE(run.captions[n - 1].puzzle, 1);
  ASSERT_EQ(run.entries.size(), 2u);
  EXPECT_EQ(run.entries[0].hints, 1);
}

TEST(RecordWatch, AnAnswerShownIsSaidInTheTitle) {
  const Game run = Play("1\r" + SolveKeys(1), true);
  EXPECT_EQ(run.captions.back().title,
            "Tessal generator \u2014 puzzle 1 (easy) \u2014 answer shown, solved in 2:40, 0 hints");
}

// The same game with and without the record: every picture before every key the same, and the
// captions the same but for the right verdict's.
TEST(RecordWatch, TheGameIsTheSameWithARecordWatching) {
  const std::string keys = "1" + WrongKeys(1) + " \r#q" + SolveKeys(1) + " 2a\re";
  const Game plain = Play(keys, false);
  const Game watched = Play(keys, true);
  ASSERT_EQ(plain.pictures.size(), watched.pictures.size());
  for (std::size_t i = 0; i < plain.pictures.size(); ++i) {
    ASSERT_EQ(plain.pictures[i], watched.pictures[i]) << "before key " << i;
  }
  std::vector<platform::Caption> others;
  for (const platform::Caption& c : watched.captions) {
    if (c.title.find("solved in") == std::string::npos) others.push_back(c);
  }
  EXPECT_EQ(others, plain.captions);
  EXPECT_EQ(watched.captions.size(), plain.captions.size() + 1);
  EXPECT_TRUE(plain.entries.empty());
  ASSERT_EQ(watched.entries.size(), 2u);
  EXPECT_EQ(watched.entries[0].wrong, 1);
  EXPECT_TRUE(watched.entries[0].revealed);
  EXPECT_EQ(watched.entries[1].ending, record::Ending::kLeft);
}

}  // namespace
}  // namespace tessal::record_test
