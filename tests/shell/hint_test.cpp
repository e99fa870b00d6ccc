// F2 through whole puzzles, headless: each hint in two presses, a nudge and then the fact, in a
// band above the board with marks on its squares, every count readable; the hints follow the
// pieces typed in, and start again for a new board. The game never sees any of it.
#include "shell/hint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "model/board.h"
#include "model/hint_words.h"
#include "model/puzzle_number.h"
#include "model/solver.h"
#include "platform/chance.h"
#include "platform/keyboard.h"
#include "platform/overlay.h"
#include "platform/port_input.h"
#include "platform/screen.h"
#include "play/puzzle.h"
#include "shell/panel.h"
#include "shown_picture.h"
#include "support/program_run.h"
#include "support/solver_audit.h"

namespace tessal::shell {
namespace {

using test::MarkSeen;
using test::VerdictRow;

using Keys = std::vector<platform::Input>;

const std::string kF2 = platform::ExtendedKey(platform::extended::kF2);

// Adapter class 3 (menu key 2): text in white (15) on black, the hint's marks in yellow (14),
// the player's in white (15).
constexpr int kWhite = 15;
constexpr int kYellow = 14;

std::string Name(int square) {
  return model::SquareName(square);
}

// Whether `text` holds the square's name as a word of its own.
bool Names(const std::string& text, int square) {
  return std::regex_search(text, std::regex("\\b" + Name(square) + "\\b"));
}

// What one press of F2 showed.
struct Shown {
  std::string text;  // the band's lines, joined
  std::vector<test::ShownLine> lines;
  std::vector<int> look, found;  // squares framed once, twice
  std::string unreadable;        // what covers the board, if anything
};

class HintTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    platform::SetFixedSeed(777);
  }

  // The chain for the board shown, solved from the hidden position's counts through the rules'
  // oracle.
  static model::Solution ChainOfTheBoard() {
    return model::Solve(test::ReadingOrderCounts(test::HiddenNow()));
  }

  // Runs the keys and reads what the player sees against the game's own picture.
  Shown RunAndRead(const Keys& keys) {
    RunTo(keys);
    Shown shown;
    const platform::Pixels& seen = backend.PresentedPixels();
    const platform::Pixels& game = platform::ScreenPixels();
    for (const test::ShownLine& line : test::TextLines(seen, kWhite)) {
      if (line.top < 41) shown.lines.push_back(line);
    }
    shown.text = test::Joined(shown.lines);
    for (int s = 0; s < model::kSquareCount; ++s) {
      const MarkSeen mark =
          test::MarkOn(seen, game, model::FileOfSquare(s), model::RowOfSquare(s), kYellow, kWhite);
      if (mark == MarkSeen::kLook) shown.look.push_back(s);
      if (mark == MarkSeen::kFound) shown.found.push_back(s);
    }
    shown.unreadable = test::BoardReadable(seen, game);
    return shown;
  }
};

// The band holds at most four lines, apart from each other, above the board.
void ExpectBandLines(const Shown& shown) {
  ASSERT_FALSE(shown.lines.empty());
  EXPECT_LE(shown.lines.size(), 4u);
  for (std::size_t i = 1; i < shown.lines.size(); ++i) {
    EXPECT_GE(shown.lines[i].top - shown.lines[i - 1].top, 10) << "lines touch";
  }
  EXPECT_LE(shown.lines.back().top + 8, 41);
}

// Puzzles whose chains hold every kind of step: the first of seed 777, two easy and medium
// ones, and an expert one that needs counting.
TEST_F(HintTest, AWholePuzzleSolvedByF2AloneEveryCountReadableAtEveryPress) {
  for (const int puzzle : {0, 1, 31337, 35165}) {
    SCOPED_TRACE("puzzle " + std::to_string(puzzle));
    startingPuzzle = puzzle;
    Keys keys = {"2"};
    RunTo(keys);
    const model::BoardCounts counts = test::ReadingOrderCounts(test::HiddenNow());
    const model::Solution chain = model::Solve(counts);
    ASSERT_TRUE(chain.solved);
    const std::size_t n = chain.steps.size();
    for (std::size_t k = 0; k < n; ++k) {
      const model::SolveStep& step = chain.steps[k];
      SCOPED_TRACE("hint " + std::to_string(k + 1) + ": " + model::StepSentence(step, counts));
      const std::string head = "Hint " + std::to_string(k + 1) + " of " + std::to_string(n) +
                               ": The " + model::PieceTitle(step.piece);
      const platform::Pixels game = platform::ScreenPixels();

      keys.push_back(kF2);
      const Shown nudge = RunAndRead(keys);
      EXPECT_TRUE(platform::ScreenPixels() == game) << "the hint went into the framebuffer";
      EXPECT_EQ(nudge.unreadable, "");
      ExpectBandLines(nudge);
      EXPECT_EQ(nudge.text.rfind(head, 0), 0u) << nudge.text;
      EXPECT_TRUE(nudge.found.empty()) << "the nudge marks a square as found";
      if (step.on >= 0) {
        EXPECT_FALSE(Names(nudge.text, step.on)) << nudge.text;
      }
      for (int s : step.notOn) EXPECT_FALSE(Names(nudge.text, s)) << nudge.text;
      EXPECT_NE(nudge.look, std::vector<int>{step.on}) << "the nudge marks only the answer";

      keys.push_back(kF2);
      const Shown fact = RunAndRead(keys);
      EXPECT_TRUE(platform::ScreenPixels() == game);
      EXPECT_EQ(fact.unreadable, "");
      ExpectBandLines(fact);
      EXPECT_EQ(fact.text.rfind(head, 0), 0u) << fact.text;
      if (step.on >= 0) {
        EXPECT_NE(fact.text.find("stands on " + Name(step.on)), std::string::npos) << fact.text;
        EXPECT_EQ(fact.found, std::vector<int>{step.on});
      } else {
        EXPECT_NE(fact.text.find("cannot stand on"), std::string::npos) << fact.text;
      }
    }
    // Past the last hint: every piece named and framed. Typed in as read, they solve it.
    keys.push_back(kF2);
    const Shown last = RunAndRead(keys);
    EXPECT_EQ(last.unreadable, "");
    ExpectBandLines(last);
    const std::regex piece("(King|Queen|Bishop|Knight|Rook) ([a-h][1-8])");
    std::vector<std::string> typed;
    for (auto it = std::sregex_iterator(last.text.begin(), last.text.end(), piece);
         it != std::sregex_iterator(); ++it) {
      const std::string title = (*it)[1];
      const std::string square = (*it)[2];
      const int digit = title == "King"     ? 1
                        : title == "Queen"  ? 2
                        : title == "Bishop" ? 3
                        : title == "Knight" ? 4
                                            : 5;
      typed.insert(typed.end(), {std::string(1, static_cast<char>('0' + digit)),
                                 square.substr(0, 1), square.substr(1, 1)});
    }
    EXPECT_EQ(typed.size(), 15u) << last.text;
    EXPECT_EQ(last.found.size(), 5u);
    keys.push_back("x");  // closes the band, and goes no further
    keys.insert(keys.end(), typed.begin(), typed.end());
    RunTo(keys);
    EXPECT_EQ(VerdictRow(), play::kCorrectVerdict);
  }
}

// Puzzle 1 shows (rank 8 first):  0 2 1 0 1 1 1 0 / 1 2 0 1 0 1 0 1 / 1 1 2 0 0 1 2 0 /
// 1 0 1 2 1 4 1 1 / 3 2 2 1 2 0 1 1 / 0 2 0 2 0 1 0 0 / 0 1 0 0 1 1 0 0 / 0 2 0 1 0 2 0 0,
// and its pieces are the Queen b5, King a8, Bishop c2, Rook f4 and Knight e7, found in that
// order.
TEST_F(HintTest, PiecesTypedInAreFollowedRightOnesSkippedWrongOnesExplained) {
  startingPuzzle = 1;
  Keys keys = {"2", "2", "b", "5", kF2};  // the Queen typed where she stands
  Shown shown = RunAndRead(keys);
  EXPECT_EQ(shown.text.rfind("Hint 2 of 5: The King", 0), 0u) << shown.text;

  // The Knight on g7 attacks e6, which shows 0.
  keys.insert(keys.end(), {"x", "4", "g", "7", kF2});
  shown = RunAndRead(keys);
  EXPECT_EQ(shown.text,
            "Your Knight on g7 cannot stand there. Look at the framed square and the pieces that "
            "attack it.");
  EXPECT_EQ(shown.look, std::vector<int>{model::SquareIndex(5, 3)});  // e6
  keys.push_back(kF2);
  shown = RunAndRead(keys);
  EXPECT_EQ(shown.text,
            "Your Knight cannot stand on g7: from g7 it would attack e6, which shows 0.");
  EXPECT_EQ(shown.found, std::vector<int>{model::SquareIndex(7, 2)});  // g7
  EXPECT_EQ(shown.unreadable, "");

  // Back to the chain: the King's fact, its nudge given before.
  keys.push_back(kF2);
  shown = RunAndRead(keys);
  EXPECT_EQ(shown.text.rfind("Hint 2 of 5: The King stands on a8", 0), 0u) << shown.text;

  // The King on b8, which shows 2.
  keys.insert(keys.end(), {"x", "1", "b", "8", kF2, kF2});
  shown = RunAndRead(keys);
  EXPECT_EQ(shown.text,
            "Your King cannot stand on b8: b8 shows 2, and every hidden piece stands on a 0.");

  // Nothing of it reached the game: the entries are those typed.
  EXPECT_EQ(play::GuessOf(1).file, 2);
  EXPECT_EQ(play::GuessOf(4).file, 7);
  EXPECT_EQ(play::GuessOf(2).rank, 5);
}

TEST_F(HintTest, AWrongVerdictStartsTheHintsAgainForTheClearedBoard) {
  startingPuzzle = 1;
  Keys keys = {"2", kF2, kF2, kF2, "x"};
  for (int piece = 1; piece <= 5; ++piece) {
    keys.insert(keys.end(), {std::string(1, static_cast<char>('0' + piece)), "a", "8"});
  }
  keys.insert(keys.end(), {"x", kF2});  // the key dismisses the verdict
  const Shown shown = RunAndRead(keys);
  EXPECT_EQ(shown.text,
            "Hint 1 of 5: The Queen. It attacks its rank, its file and both diagonals. Of the "
            "framed 0s, find the one from which it attacks no 0.");
}

// The hints belong to the counts shown: counts changed under the same puzzle number (here those
// of puzzle 31337 put in place of puzzle 1's) start them again from their own first hint.
TEST_F(HintTest, OtherCountsUnderTheSamePuzzleNumberStartTheHintsAgain) {
  startingPuzzle = 1;
  const auto other = model::PositionOfPuzzle(31337);
  backend.OnKey([&](const platform::Input& key) {
    if (key != platform::Input{std::string("#")}) return;
    for (int x = 1; x <= 8; ++x) {
      for (int y = 1; y <= 8; ++y) model::AttackCount[x][y] = 0;
    }
    const model::BoardCounts counts = model::CountsOfPosition(other);
    for (int s = 0; s < model::kSquareCount; ++s) {
      model::AttackCount[model::FileOfSquare(s)][model::RowOfSquare(s)] = counts[s];
    }
  });
  const Shown shown = RunAndRead({"2", kF2, kF2, kF2, "x", "#", kF2, kF2});
  EXPECT_EQ(play::CurrentPuzzle(), 1);
  EXPECT_EQ(shown.text.rfind("Hint 1 of 5: The Queen stands on g2", 0), 0u) << shown.text;
}

TEST_F(HintTest, AtTheMenuThereIsNoHint) {
  RunTo({kF2});
  EXPECT_TRUE(platform::PanelShown());
  const auto lines = test::TextLines(backend.PresentedPixels(), platform::TextColour());
  EXPECT_EQ(test::Joined(lines).find("Hints come with a puzzle: choose the adapter first."), 0u);
  RunTo({kF2, "2", "2"});  // the first 2 only closes the band
  EXPECT_NE(play::CurrentPuzzle(), 0);
}

// Over a sample of the 48,000 puzzles (every 13th; for the pieces typed on every square, every
// 689th): every hint's two levels fit the band whole, and no nudge names what its step finds.
TEST(HintWords, EveryLevelFitsTheBandAndNoNudgeNamesItsAnswer) {
  const auto& all = test::AllowedPositions();
  for (std::size_t i = 0; i < all.size(); i += 13) {
    const model::BoardCounts counts = test::ReadingOrderCounts(all[i]);
    const model::Solution chain = model::Solve(counts);
    for (const model::SolveStep& step : chain.steps) {
      const model::HintLevel nudge = model::StepNudge(step, model::HintForm::kBoard);
      const model::HintLevel words = model::StepNudge(step, model::HintForm::kWords);
      const model::HintLevel fact = model::StepFact(step, counts);
      for (const std::string& text : {nudge.text, fact.text}) {
        ASSERT_TRUE(BandFits("Hint 16 of 16: " + text)) << "cut: " << text;
      }
      for (const std::string& text : {nudge.text, words.text}) {
        if (step.on >= 0) {
          ASSERT_FALSE(Names(text, step.on)) << text;
        }
        for (int s : step.notOn) ASSERT_FALSE(Names(text, s)) << text;
      }
      for (const model::HintMark& mark : nudge.marks) {
        ASSERT_EQ(mark.kind, model::HintMarkKind::kLook);
      }
    }
    if (i % (13 * 53) != 0) continue;
    // A piece typed on any square the chain rules out: both levels fit.
    for (int piece = model::King; piece <= model::Rook; ++piece) {
      for (int s = 0; s < model::kSquareCount; ++s) {
        const model::RuledOut ruling = model::WhereRuledOut(chain, piece, s);
        if (s == chain.square[piece]) {
          ASSERT_EQ(ruling.why, nullptr);
          continue;
        }
        ASSERT_NE(ruling.why, nullptr);
        for (const model::HintLevel& level :
             {model::WrongSquareNudge(piece, s, ruling),
              model::WrongSquareFact(piece, s, ruling, chain, counts)}) {
          ASSERT_TRUE(BandFits(level.text)) << "cut: " << level.text;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tessal::shell
