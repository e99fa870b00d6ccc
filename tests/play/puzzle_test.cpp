// Whole puzzles played through the headless backend: entries, placement, reveal, verdicts.
#include "play/puzzle.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "display/profile.h"
#include "model/board.h"
#include "model/generator.h"
#include "platform/chance.h"
#include "platform/screen.h"
#include "support/board_geometry.h"
#include "support/position_rules.h"
#include "support/program_run.h"

namespace tessal::play {
namespace {

using platform::EndReason;
using test::kEnterKey;
using test::kEscKey;
using test::Keys;

using Position = std::array<int, 10>;  // x1, y1, ..., x5, y5

// The two verdicts on text row 4, as the player reads them.
const std::string kCorrect = "   C o n g r a t u l a t i o n  ! ! !   ";
const std::string kWrong = " I n a c c u r a c y   a d m i t t e d .";

// King A8, Queen B5, Bishop C2, Knight E7, Rook F4.
constexpr Position kPosition = {1, 1, 2, 4, 3, 7, 5, 2, 6, 5};
constexpr int kIconPixels[6] = {0, 130, 124, 98, 120, 140};

// What the program holds just before a key is read.
struct Snapshot {
  platform::Input key;
  platform::Pixels pixels;
  std::int16_t counts[9][9];
  std::int16_t hidden[10];
  GuessEntry guess[6];
  std::string verdictRow;
};

// The interior of square (x, y).
using Block = test::geometry::Box;
constexpr Block Interior(int x, int y) {
  return test::geometry::SquareInterior(x, y);
}

class PuzzleTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    platform::SetFixedSeed(1234);
    backend.OnKey([this](const platform::Input& key) { snapshots.push_back(Take(key)); });
  }

  static Snapshot Take(const platform::Input& key) {
    Snapshot s{};
    s.key = key;
    s.pixels = platform::ScreenPixels();
    std::memcpy(s.counts, model::AttackCount, sizeof s.counts);
    std::memcpy(s.hidden, model::HiddenPosition, sizeof s.hidden);
    for (int k = 1; k <= 5; ++k) s.guess[k] = GuessOf(k);
    for (int c = 1; c <= 40; ++c) s.verdictRow.push_back(static_cast<char>(platform::TextAt(4, c)));
    return s;
  }

  // Random numbers that make the first puzzle's position the given one.
  static void ScriptFirstPuzzle(const Position& p) {
    std::vector<double> numbers;
    auto add = [&](int coordinate) { numbers.push_back((coordinate - 0.5) / 8.0); };
    for (int v : p) add(v);
    for (int i = 2; i < 10; ++i) add(p[i]);
    platform::ScriptRandomNumbers(numbers);
  }

  // Keys that enter piece k on its square of the position.
  static std::vector<platform::Input> PieceKeys(const Position& p, int k, int rankOffset = 0) {
    const int x = p[2 * k - 2];
    const int y = p[2 * k - 1];
    return {std::string(1, static_cast<char>('0' + k)),
            std::string(1, static_cast<char>('a' + x - 1)),
            std::string(1, static_cast<char>('0' + (9 - y) + rankOffset))};
  }

  static std::vector<platform::Input> Solution(const Position& p,
                                               std::vector<int> order = {1, 2, 3, 4, 5}) {
    std::vector<platform::Input> keys;
    for (int k : order) {
      auto piece = PieceKeys(p, k);
      keys.insert(keys.end(), piece.begin(), piece.end());
    }
    return keys;
  }

  static std::vector<platform::Input> Join(
      std::initializer_list<std::vector<platform::Input>> parts) {
    std::vector<platform::Input> keys;
    for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
  }

  // The last snapshot taken before the n-th key (from 0).
  const Snapshot& Before(std::size_t n) const { return snapshots.at(n); }

  static bool SameCounts(const std::int16_t a[9][9], const std::int16_t b[9][9]) {
    return std::memcmp(a, b, sizeof(std::int16_t) * 81) == 0;
  }
  static bool GuessEmpty(const GuessEntry (&g)[6]) {
    for (int k = 1; k <= 5; ++k) {
      if (g[k].file != 0 || g[k].rank != 0) return false;
    }
    return true;
  }
  static int CountIn(const platform::Pixels& pixels, Block b, int colour) {
    int n = 0;
    for (int y = b.y1; y <= b.y2; ++y) {
      for (int x = b.x1; x <= b.x2; ++x) n += pixels[y * 320 + x] == colour ? 1 : 0;
    }
    return n;
  }

  std::vector<Snapshot> snapshots;
};

TEST_F(PuzzleTest, CorrectGuessInPieceOrderLeadsToANewPuzzle) {
  ScriptFirstPuzzle(kPosition);
  const auto keys = Join({{"2"}, Solution(kPosition), {"x"}});
  const auto end = Run(keys);
  ASSERT_EQ(end.reason, EndReason::kKeysRanOut);

  const Snapshot& verdict = Before(keys.size() - 1);  // waiting on the verdict
  EXPECT_EQ(verdict.verdictRow, kCorrect);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(verdict.guess[k].file, kPosition[2 * k - 2]);
    EXPECT_EQ(verdict.guess[k].rank, 9 - kPosition[2 * k - 1]);
  }

  // The next puzzle: a new position, counted from zero, entries cleared, no menu, no verdict.
  Position now{};
  for (int i = 0; i < 10; ++i) now[i] = model::HiddenPosition[i];
  EXPECT_NE(now, kPosition);
  test::Position solved{};
  for (int k = 1; k <= 5; ++k) solved[k - 1] = {now[2 * k - 2], now[2 * k - 1]};
  const test::Counts expected = test::CountsOf(solved);
  for (int x = 1; x <= 8; ++x) {
    for (int y = 1; y <= 8; ++y) {
      ASSERT_EQ(model::AttackCount[x][y], expected[test::CountIndex(x, y)]) << x << y;
    }
  }
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(GuessOf(k).file, 0);
  EXPECT_EQ(platform::TextAt(4, 4), 0);
  EXPECT_EQ(platform::TextAt(3, 6), 0);
  EXPECT_EQ(CountColour(0, 24, 319, 31, 15), 0);
}

TEST_F(PuzzleTest, CorrectGuessInAnyOrder) {
  ScriptFirstPuzzle(kPosition);
  const auto keys = Join({{"2"}, Solution(kPosition, {5, 3, 1, 4, 2}), {"x"}});
  Run(keys);
  EXPECT_EQ(Before(keys.size() - 1).verdictRow, kCorrect);
  // Judging starts only after the fifth piece: before its rank digit there is no verdict.
  EXPECT_EQ(Before(keys.size() - 2).verdictRow, std::string(40, '\0'));
}

TEST_F(PuzzleTest, WrongGuessRedrawsTheSamePuzzleWithEntriesCleared) {
  ScriptFirstPuzzle(kPosition);
  // Four pieces right, the Rook one rank off.
  const auto keys =
      Join({{"2"}, Solution(kPosition, {1, 2, 3, 4}), PieceKeys(kPosition, 5, -1), {"x"}});
  const auto end = Run(keys);
  ASSERT_EQ(end.reason, EndReason::kKeysRanOut);

  const Snapshot& fresh = Before(1);  // the puzzle just shown, before the first entry
  const Snapshot& verdict = Before(keys.size() - 1);
  EXPECT_EQ(verdict.verdictRow, kWrong);

  EXPECT_TRUE(platform::ScreenPixels() == fresh.pixels) << SavePicture("wrong-redraw");
  EXPECT_TRUE(SameCounts(model::AttackCount, fresh.counts));
  EXPECT_EQ(std::memcmp(model::HiddenPosition, fresh.hidden, sizeof fresh.hidden), 0);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(GuessOf(k).file + GuessOf(k).rank, 0);
  EXPECT_TRUE(model::ForbiddenGapHeld());  // a wrong guess keeps the generation's table
}

TEST_F(PuzzleTest, AfterAWrongGuessTheSamePuzzleCanBeSolved) {
  ScriptFirstPuzzle(kPosition);
  const auto keys = Join({{"2"},
                          Solution(kPosition, {1, 2, 3, 4}),
                          PieceKeys(kPosition, 5, 1),
                          {kEnterKey},
                          Solution(kPosition),
                          {kEscKey}});
  const auto end = Run(keys);
  EXPECT_EQ(end.reason, EndReason::kKeysRanOut);  // Esc only dismissed the verdict
  std::size_t wrongAt = 1 + 15;
  EXPECT_EQ(Before(wrongAt).verdictRow, kWrong);
  EXPECT_EQ(Before(keys.size() - 1).verdictRow, kCorrect);
  // Enter dismissed the wrong verdict without revealing: the redraw shows no pieces.
  const Snapshot& redrawn = Before(wrongAt + 1);
  EXPECT_TRUE(redrawn.pixels == Before(1).pixels);
}

// What the program holds at the first drawing request after the correct verdict's key: the
// puzzle is over and the next one not yet generated.
struct BetweenPuzzles {
  bool armed = false;
  bool taken = false;
  bool tableHeld = true;
  std::int16_t gaps[32];
  std::int16_t counts[9][9];
  std::int16_t hidden[10];
};
BetweenPuzzles between;

void TakeBetweenPuzzles(const platform::DrawRequest&) {
  if (!between.armed || between.taken) return;
  between.taken = true;
  between.tableHeld = model::ForbiddenGapHeld();
  std::memcpy(between.gaps, model::ForbiddenGap, sizeof between.gaps);
  std::memcpy(between.counts, model::AttackCount, sizeof between.counts);
  std::memcpy(between.hidden, model::HiddenPosition, sizeof between.hidden);
}

TEST_F(PuzzleTest, CorrectGuessReleasesTheTableAndClearsEveryCountButKeepsThePosition) {
  ScriptFirstPuzzle(kPosition);
  between = BetweenPuzzles{};
  backend.OnKey([](const platform::Input& key) {
    if (key == platform::Input{"x"})
      between.armed = true;  // the key that dismisses the correct verdict
  });
  platform::ObserveDrawing(TakeBetweenPuzzles);
  const auto end = Run(Join({{"2"}, Solution(kPosition), {"x"}}));
  platform::ObserveDrawing(nullptr);
  ASSERT_EQ(end.reason, EndReason::kKeysRanOut);
  ASSERT_TRUE(between.taken);

  EXPECT_FALSE(between.tableHeld);
  for (int i = 1; i <= 31; ++i) EXPECT_EQ(between.gaps[i], 0) << "gap " << i;
  for (int x = 1; x <= 8; ++x) {
    for (int y = 1; y <= 8; ++y) EXPECT_EQ(between.counts[x][y], 0) << x << "," << y;
  }
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(between.hidden[model::HiddenX(k)], kPosition[2 * k - 2]) << "piece " << k;
    EXPECT_EQ(between.hidden[model::HiddenY(k)], kPosition[2 * k - 1]) << "piece " << k;
  }
}

TEST_F(PuzzleTest, OnePieceOffIsAWrongGuess) {
  // kPosition with one piece's keys replaced: the King and the others, file or rank alone.
  struct Case {
    int piece;
    const char* keys;
  } cases[] = {{1, "1b8"}, {1, "1a7"}, {1, "1h1"}, {2, "2c5"},
               {3, "3d2"}, {4, "4e6"}, {5, "5g4"}, {5, "5f3"}};
  for (const auto& c : cases) {
    snapshots.clear();
    backend = platform::HeadlessBackend{};
    backend.OnKey([this](const platform::Input& key) { snapshots.push_back(Take(key)); });
    ScriptFirstPuzzle(kPosition);
    std::vector<platform::Input> keys = {"2"};
    for (int k = 1; k <= 5; ++k) {
      const auto piece = k == c.piece ? Keys(c.keys) : PieceKeys(kPosition, k);
      keys.insert(keys.end(), piece.begin(), piece.end());
    }
    keys.push_back("x");
    const auto end = Run(keys);
    ASSERT_EQ(end.reason, EndReason::kKeysRanOut) << c.keys;
    EXPECT_EQ(Before(keys.size() - 1).verdictRow, kWrong) << c.keys;
    EXPECT_TRUE(model::ForbiddenGapHeld()) << c.keys;  // still the same puzzle
  }
}

TEST_F(PuzzleTest, AGuessCopiedFromTheRevealedPiecesWins) {
  for (const std::uint32_t seed : {1u, 2u, 4000000000u}) {
    // Enter shows the hidden pieces in ink 2 (green); each icon has its own pixel count.
    backend = platform::HeadlessBackend{};
    platform::SetFixedSeed(seed);
    Run({"2", kEnterKey});
    std::vector<platform::Input> copied;
    for (int k = 1; k <= 5; ++k) {
      int found = 0;
      for (int x = 1; x <= 8; ++x) {
        for (int y = 1; y <= 8; ++y) {
          const Block b = Interior(x, y);
          if (CountColour(b.x1, b.y1, b.x2, b.y2, 2) != kIconPixels[k]) continue;
          ++found;
          copied.push_back(std::string(1, static_cast<char>('0' + k)));
          copied.push_back(std::string(1, static_cast<char>('a' + x - 1)));
          copied.push_back(std::string(1, static_cast<char>('0' + 9 - y)));
        }
      }
      ASSERT_EQ(found, 1) << "seed " << seed << " piece " << k << SavePicture("revealed");
    }

    snapshots.clear();
    backend = platform::HeadlessBackend{};
    backend.OnKey([this](const platform::Input& key) { snapshots.push_back(Take(key)); });
    const auto keys = Join({{"2", kEnterKey}, copied, {"x"}});
    Run(keys);
    EXPECT_EQ(Before(keys.size() - 1).verdictRow, kCorrect) << "seed " << seed;
  }
}

TEST_F(PuzzleTest, PlacingAPieceDrawsItOnItsSquareAndInTheEntryBoxes) {
  ScriptFirstPuzzle(kPosition);
  Run(Keys("21b7"));  // class 3; King on b7
  const GuessEntry king = GuessOf(1);
  EXPECT_EQ(king.file, 2);
  EXPECT_EQ(king.rank, 7);
  EXPECT_EQ(SelectedPiece, 1);
  // Square (2, 2): block (116, 60)-(131, 75) cleared, the King at pen (117, 61) in ink 10.
  EXPECT_EQ(CountColour(116, 60, 131, 75, 10), kIconPixels[1]);
  EXPECT_EQ(CountColour(116, 60, 131, 75, 0), 256 - kIconPixels[1]) << SavePicture("king-b7");
  EXPECT_EQ(platform::PixelAt(117, 73), 10);  // the icon's base, bottom-left
  // The panel icon redrawn in ink 10; the other icons keep ink 2.
  EXPECT_EQ(CountColour(36, 43, 49, 56, 10), kIconPixels[1]);
  EXPECT_EQ(CountColour(36, 73, 49, 86, 2), kIconPixels[2]);
  // Letter B in the file box, digit 7 in the rank box, outlines in ink 10.
  EXPECT_EQ(CountColour(272, 90, 281, 99, 10), 72);
  EXPECT_EQ(CountColour(272, 120, 281, 129, 10), 44);
  EXPECT_EQ(CountColour(268, 86, 285, 86, 10), 18);
}

TEST_F(PuzzleTest, PlacementPensFollowTheTypedSquare) {
  struct Case {
    const char* keys;
    int penX, penY;
  } cases[] = {{"21a1", 100, 163}, {"21h8", 219, 44}, {"21B7", 117, 61}};
  for (const auto& c : cases) {
    snapshots.clear();
    ScriptFirstPuzzle(kPosition);
    Run(Keys(c.keys));
    EXPECT_EQ(CountColour(c.penX - 1, c.penY - 1, c.penX + 14, c.penY + 14, 10), kIconPixels[1])
        << c.keys;
    EXPECT_EQ(platform::PixelAt(c.penX, c.penY + 13), 10) << c.keys;
  }
}

TEST_F(PuzzleTest, EnterRevealsTheHiddenPiecesAtEveryStage) {
  ScriptFirstPuzzle(kPosition);
  auto keys = Join({{"2", kEnterKey, "3", kEnterKey, "a", kEnterKey, "1"}});
  Run(keys);
  // Bishop on a1 in ink 10 over whatever was there; the five hidden pieces in ink 2.
  for (int k = 1; k <= 5; ++k) {
    const Block b = Interior(kPosition[2 * k - 2], kPosition[2 * k - 1]);
    EXPECT_EQ(CountColour(b.x1, b.y1, b.x2, b.y2, 2), kIconPixels[k]) << "piece " << k;
    EXPECT_EQ(CountColour(b.x1, b.y1, b.x2, b.y2, 0), 256 - kIconPixels[k]) << "piece " << k;
  }
  // The entry went on where it was: the Bishop got file a and rank 1 after the reveals.
  EXPECT_EQ(GuessOf(3).file, 1);
  EXPECT_EQ(GuessOf(3).rank, 1);
  const Block a1 = Interior(1, 8);
  EXPECT_EQ(CountColour(a1.x1, a1.y1, a1.x2, a1.y2, 10), kIconPixels[3]);
  // After the reveal, ink 10 again: the Bishop's letter in the file box is light green.
  EXPECT_EQ(CountColour(272, 90, 281, 99, 10), 62);
  EXPECT_EQ(display::Ink, 10);
}

TEST_F(PuzzleTest, KeysAStageDoesNotTakeChangeNothing) {
  // The same entries with and without keys that each stage ignores in between.
  const auto junk = [](std::initializer_list<const char*> list) {
    std::vector<platform::Input> keys(list.begin(), list.end());
    keys.push_back(platform::ExtendedKey(platform::extended::kUp));
    keys.push_back(platform::ExtendedKey(platform::extended::kDelete));
    return keys;
  };
  const auto clean = Keys("21b72c3");
  const auto noisy = Join({{"2"},
                           junk({"0", "6", "9", "x", " "}),
                           {"1"},
                           junk({"1", "i", "z", "9"}),
                           {"b"},
                           junk({"0", "9", "b", "q"}),
                           {"7"},
                           junk({"1", "6", "0"}),
                           {"2"},
                           {"c"},
                           junk({"9", "0"}),
                           {"3"}});
  ScriptFirstPuzzle(kPosition);
  Run(clean);
  const platform::Pixels cleanPixels = platform::ScreenPixels();
  const GuessEntry queen = GuessOf(2);
  ScriptFirstPuzzle(kPosition);
  Run(noisy);
  EXPECT_TRUE(platform::ScreenPixels() == cleanPixels);
  EXPECT_EQ(GuessOf(1).file, 2);
  EXPECT_EQ(GuessOf(2).file, queen.file);
  EXPECT_EQ(GuessOf(2).rank, 3);
}

TEST_F(PuzzleTest, AnEnteredPieceCannotBeSelectedAgain) {
  ScriptFirstPuzzle(kPosition);
  Run(Keys("21b71c3"));
  // The second "1" and the "c" are ignored at the piece stage; "3" selects the Bishop.
  EXPECT_EQ(GuessOf(1).file, 2);
  EXPECT_EQ(GuessOf(1).rank, 7);
  EXPECT_EQ(SelectedPiece, 3);
  EXPECT_EQ(GuessOf(3).file, 0);
  EXPECT_EQ(CountColour(36, 103, 49, 116, 10), kIconPixels[3]);  // the Bishop highlighted
}

TEST_F(PuzzleTest, TwoPiecesOnOneSquareAreAWrongGuess) {
  ScriptFirstPuzzle(kPosition);
  // The Queen on the King's square; the later icon covers the earlier one.
  auto keys = Join({{"2"}, PieceKeys(kPosition, 1), {"2", "a", "8"}});
  Run(keys);
  const Block a8 = Interior(1, 1);
  EXPECT_EQ(CountColour(a8.x1, a8.y1, a8.x2, a8.y2, 10), kIconPixels[2]);
  EXPECT_EQ(CountColour(a8.x1, a8.y1, a8.x2, a8.y2, 0), 256 - kIconPixels[2]);

  snapshots.clear();
  ScriptFirstPuzzle(kPosition);
  keys = Join({keys, Solution(kPosition, {3, 4, 5}), {"x"}});
  Run(keys);
  EXPECT_EQ(Before(keys.size() - 1).verdictRow, kWrong);
}

TEST_F(PuzzleTest, EscAtEveryStageEndsTheProgram) {
  const std::vector<platform::Input> prefixes[] = {
      {"2"}, {"2", "4"}, {"2", "4", "e"}, Join({{"2"}, PieceKeys(kPosition, 1)})};
  for (const auto& prefix : prefixes) {
    ScriptFirstPuzzle(kPosition);
    backend = platform::HeadlessBackend{};
    const auto end = Run(Join({prefix, {kEscKey, "1", "a"}}));
    EXPECT_EQ(end.reason, EndReason::kEnded);
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_EQ(backend.KeysLeft(), 2u);
    EXPECT_TRUE(backend.WasShutDown());
  }
}

TEST_F(PuzzleTest, InkPerClass) {
  // Class 1 and class 5 have one ink for everything; class 3 four.
  struct Case {
    const char* menuKey;
    int placedInk, panelInk;
  } cases[] = {{"1", 3, 3}, {"2", 10, 2}, {"3", 1, 1}};
  for (const auto& c : cases) {
    ScriptFirstPuzzle(kPosition);
    Run(Join({{c.menuKey}, Keys("1b7")}));
    EXPECT_EQ(CountColour(116, 60, 131, 75, c.placedInk), kIconPixels[1]) << c.menuKey;
    EXPECT_EQ(CountColour(36, 73, 49, 86, c.panelInk), kIconPixels[2]) << c.menuKey;
  }
}

}  // namespace
}  // namespace tessal::play
