// The record through the whole program: headless games with --record and the tests' clock (ten
// seconds a key unless said), the rows they leave read back with SQLite.
#include <gtest/gtest.h>

#include "model/solver.h"
#include "platform/chance.h"
#include "record/record_support.h"
#include "shell/puzzle_choice.h"

namespace tessal::record_test {
namespace {

// The grades as tessal explain gives them for the puzzles these tests play.
struct Game {
  const char* name;
  std::vector<std::string> args;
  std::string keys;
  Row row;  // the one row the game leaves
};

TEST(RecordPlay, EachWayAPuzzleEndsLeavesItsRow) {
  const std::string clock = "2026-12-20T10:00:00+10";
  // The board comes with the first key (the menu's "1"), so a puzzle's time is ten seconds for
  // every key after it up to the one that ends it.
  const std::vector<Game> games = {
      {"solved",
       {"--puzzle", "1"},
       "1" + SolveKeys(1),
       {1, "easy", {}, "2026-12-20", 0, 0, 150, 0, 0, 0, 0, "solved"}},
      {"wrong then solved",
       {"--puzzle", "2"},
       "1" + WrongKeys(2) + " " + SolveKeys(2),
       {2, "medium", {}, "2026-12-20", 0, 0, 310, 1, 0, 0, 0, "solved"}},
      {"twice wrong",
       {"--puzzle", "2"},
       "1" + WrongKeys(2) + " " + WrongKeys(2) + "x" + SolveKeys(2),
       {2, "medium", {}, "2026-12-20", 0, 0, 470, 2, 0, 0, 0, "solved"}},
      {"revealed, then solved",
       {"--puzzle", "5000"},
       "1\\r" + SolveKeys(5000),
       {5000, "hard", {}, "2026-12-20", 0, 0, 160, 0, 0, 0, 1, "revealed"}},
      {"revealed at the rank stage",
       {"--puzzle", "5000"},
       "1" + SolveKeys(5000).substr(0, 2) + "\\r" + SolveKeys(5000).substr(2),
       {5000, "hard", {}, "2026-12-20", 0, 0, 160, 0, 0, 0, 1, "revealed"}},
      {"left with Esc",
       {"--puzzle", "20000"},
       "11a\\e",
       {20000, "hard", {}, "2026-12-20", 0, 0, 30, 0, 0, 0, 0, "left"}},
      {"left when the keys run out, answer shown",
       {"--puzzle", "20000"},
       "1\\r12",
       {20000, "hard", {}, "2026-12-20", 0, 0, 30, 0, 0, 0, 1, "left"}},
      // Two presses of F2: the first step's nudge and then its fact, both of level 1.
      {"two hints",
       {"--puzzle", "1"},
       "1\\F2 \\F2x" + SolveKeys(1),
       {1, "easy", {}, "2026-12-20", 0, 0, 190, 0, 2, 1, 0, "solved"}},
      {"the puzzle of the day",
       {"--daily"},
       "1" + SolveKeys(DailyOf(2026, 12, 20)),
       {DailyOf(2026, 12, 20), "", {}, "2026-12-20", 0, 1, 150, 0, 0, 0, 0, "solved"}},
  };
  for (const Game& game : games) {
    SCOPED_TRACE(game.name);
    Player player;
    std::vector<std::string> more = game.args;
    const Outcome run = player.Play(game.keys, clock, more);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<Row> rows = Rows(player.Record());
    ASSERT_EQ(rows.size(), 1u);
    const Row& r = rows[0];
    EXPECT_EQ(r.puzzle, game.row.puzzle);
    if (!game.row.grade.empty()) {
      EXPECT_EQ(r.grade, game.row.grade);
    }
    EXPECT_EQ(r.askedGrade, std::nullopt);
    EXPECT_EQ(r.date, game.row.date);
    // 2026-12-20 10:00:10 UTC, the first key's moment.
    EXPECT_EQ(r.shownAt, 1797760810);
    EXPECT_EQ(r.daily, game.row.daily);
    EXPECT_EQ(r.seconds, game.row.seconds);
    EXPECT_EQ(r.wrong, game.row.wrong);
    EXPECT_EQ(r.hints, game.row.hints);
    EXPECT_EQ(r.hintLevel, game.row.hintLevel);
    EXPECT_EQ(r.revealed, game.row.revealed);
    EXPECT_EQ(r.ending, game.row.ending);
  }
}

// After a right verdict the next puzzle's board is shown at the dismissing key, and when the
// program ends there it was left, in no time.
TEST(RecordPlay, EveryPuzzleThatReachesTheBoardHasARowInOrder) {
  Player player;
  const Outcome run = player.Play("1" + SolveKeys(1) + " ", "2026-12-20T10:00:00+10",
                                  {"--puzzle", "1", "--seed", "7"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<Row> rows = Rows(player.Record());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].ending, "solved");
  EXPECT_EQ(rows[1].ending, "left");
  EXPECT_EQ(rows[1].seconds, 0);
  EXPECT_EQ(rows[1].shownAt, 1797760810 + 160);
  // The seed's second puzzle, as it comes after --puzzle.
  platform::SetFixedSeed(7);
  EXPECT_EQ(rows[1].puzzle, shell::GamePuzzles(2)[1]);
}

// --grade: the seed's first puzzle of that grade, noted as asked for; the puzzles after it are
// those of the seed.
TEST(RecordPlay, GradeAskedForStartsWithTheSequencesFirstOfThatGradeAndIsNoted) {
  platform::SetFixedSeed(7);
  const int firstHard = shell::GamePuzzles(1, model::Grade::kHard)[0];
  platform::SetFixedSeed(7);
  const int second = shell::GamePuzzles(2)[1];
  Player player;
  const Outcome run = player.Play("1" + SolveKeys(firstHard) + " ", "2026-12-20T10:00:00+10",
                                  {"--grade", "hard", "--seed", "7"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<Row> rows = Rows(player.Record());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].puzzle, firstHard);
  EXPECT_EQ(rows[0].grade, "hard");
  EXPECT_EQ(rows[0].askedGrade, "hard");
  EXPECT_EQ(rows[0].ending, "solved");
  EXPECT_EQ(rows[1].puzzle, second);
  EXPECT_EQ(rows[1].askedGrade, std::nullopt);
}

// A date is the local one of the board's first showing: a puzzle of the day begun before
// midnight and solved after it belongs to the day it was begun.
TEST(RecordPlay, APuzzleBegunBeforeMidnightBelongsToItsFirstDay) {
  Player player("EST5");  // five hours behind UTC, no summer time
  const int daily = DailyOf(2026, 12, 24);
  const Outcome run = player.Play("1" + SolveKeys(daily), "2026-12-24T23:58:00+10", {"--daily"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<Row> rows = Rows(player.Record());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].puzzle, daily);
  EXPECT_EQ(rows[0].date, "2026-12-24");
  EXPECT_EQ(rows[0].daily, 1);
  EXPECT_EQ(rows[0].seconds, 150);
  // 23:58:10 EST is 04:58:10 UTC on the 25th.
  EXPECT_EQ(rows[0].shownAt, 1798174690);
}

TEST(RecordPlay, HeadlessRecordsNothingWithoutRecordAndNoRecordKeepsNone) {
  Player player;
  const Outcome headless =
      player.Run({"--headless", "--puzzle", "1", "--keys", "1" + SolveKeys(1) + " "});
  EXPECT_EQ(headless.status, 0) << headless.err;
  // Without a display the window cannot open; with --no-record nothing was kept on the way.
  const Outcome window = player.Run({"--no-record"});
  EXPECT_EQ(window.status, 1);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(player.Home())) {
    ADD_FAILURE() << "written: " << entry.path();
  }
}

// The window's game keeps its record in XDG_STATE_HOME, else in ~/.local/state.
TEST(RecordPlay, TheWindowsRecordLivesInTheStateFolder) {
  Player player;
  player.Run({});
  EXPECT_TRUE(std::filesystem::exists(player.Home() / "state/tessal/record.sqlite3"));

  Player unset;
  const Outcome run = cli_test::RunTessal(
      {}, unset.Home(), {{"HOME", unset.Home().string()}, {"XDG_STATE_HOME", ""}});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(std::filesystem::exists(unset.Home() / ".local/state/tessal/record.sqlite3"));
  EXPECT_FALSE(std::filesystem::exists(unset.Home() / "state"));
}

}  // namespace
}  // namespace tessal::record_test

namespace tessal::record_test {
namespace {

// Options that cannot go together, or values that are none, end with status 2 before anything is
// drawn or written.
TEST(RecordOptions, BadCombinationsEndWithStatusTwoAndWriteNothing) {
  const std::vector<std::vector<std::string>> lines = {
      {"--record", "r.sqlite3", "--no-record"},
      {"--grade", "hard", "--puzzle", "7"},
      {"--grade", "hard", "--daily"},
      {"--grade", "ultra"},
      {"--record", ""},
      {"stats", "--share", "--json"},
      {"stats", "--date", "2026-12-01"},
      {"stats", "--share", "--date", "2026-02-30"},
      {"stats", "--bogus"},
  };
  for (const auto& args : lines) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    Player player;
    const Outcome run = player.Run(args);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(player.Home())) {
      ADD_FAILURE() << "written: " << entry.path();
    }
  }
}

}  // namespace
}  // namespace tessal::record_test
