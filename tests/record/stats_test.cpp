// tessal stats and its share line on records made by whole games: a week of puzzles of the day
// with a missed day and a revealed one, a few other puzzles, and a puzzle begun before midnight.
// The expected figures are worked out by hand from the games as scripted.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "record/record_support.h"

namespace tessal::record_test {
namespace {

using nlohmann::json;

// One game of the week: on a day at 10:00 UTC, S seconds a key.
struct Day {
  std::string date;  // YYYY-MM-DD
  int perKey;
  std::vector<std::string> args;
  std::string keys;
};

// The week, as it was played (the puzzles of the day and their grades as tessal explain gives
// them: 4947 easy, 12866 medium, 20785 easy, 36623 easy, 44542 easy, 4461 easy, 12380 easy; 5000
// and 20000 hard, 2 medium):
//   12-01 the day's 4947, solved in 15 keys: 150 s
//   12-02 the day's 12866, wrong once, then solved: 31 keys, 310 s
//   12-03 the day's 20785, two hints, solved: 19 keys, 190 s
//   12-04 no puzzle of the day; puzzle 5000 solved at 20 s a key: 300 s
//   12-05 the day's 36623 solved at 6 s a key: 90 s
//   12-06 the day's 44542, answer shown, then solved: revealed
//   12-07 the day's 4461 solved, 150 s; puzzle 20000 solved at 40 s a key: 600 s
//   12-08 the day's 12380 solved, 150 s; puzzle 2 left after three keys
const std::vector<Day>& Week() {
  static const std::vector<Day> week = {
      {"2026-12-01", 10, {"--daily"}, "1" + SolveKeys(4947)},
      {"2026-12-02", 10, {"--daily"}, "1" + WrongKeys(12866) + " " + SolveKeys(12866)},
      {"2026-12-03", 10, {"--daily"}, "1\\F2 \\F2x" + SolveKeys(20785)},
      {"2026-12-04", 20, {"--puzzle", "5000"}, "1" + SolveKeys(5000)},
      {"2026-12-05", 6, {"--daily"}, "1" + SolveKeys(36623)},
      {"2026-12-06", 10, {"--daily"}, "1\\r" + SolveKeys(44542)},
      {"2026-12-07", 10, {"--daily"}, "1" + SolveKeys(4461)},
      {"2026-12-07", 40, {"--puzzle", "20000"}, "1" + SolveKeys(20000)},
      {"2026-12-08", 10, {"--daily"}, "1" + SolveKeys(12380)},
      {"2026-12-08", 10, {"--puzzle", "2"}, "11a\\e"},
  };
  return week;
}

void PlayWeek(const Player& player) {
  for (const Day& day : Week()) {
    const Outcome run =
        player.Play(day.keys, day.date + "T10:00:00+" + std::to_string(day.perKey), day.args);
    ASSERT_EQ(run.status, 0) << day.date << ": " << run.err;
  }
}

json StatsOn(const Player& player, const std::string& date) {
  const Outcome run =
      player.Run({"stats", "--json", "--record", player.Record().string()}, date + "T12:00:00");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  return json::parse(run.out);
}

TEST(Stats, AWeekOfPlayAsWorkedOutByHand) {
  Player player;
  PlayWeek(player);
  const json stats = StatsOn(player, "2026-12-09");
  const json expected = json::parse(R"({
    "today": "2026-12-09",
    "played": 10, "solved": 8, "revealed": 1, "left": 1,
    "grades": [
      {"grade": "easy", "solved": 5, "median_seconds": 150, "best_seconds": 90},
      {"grade": "medium", "solved": 1, "median_seconds": 310, "best_seconds": 310},
      {"grade": "hard", "solved": 2, "median_seconds": 450, "best_seconds": 300},
      {"grade": "expert", "solved": 0, "median_seconds": null, "best_seconds": null}
    ],
    "wrong_per_solved": 0.125,
    "hints_per_solved": 0.25,
    "daily": {"days_played": 7, "days_solved": 6, "current_streak": 2, "best_streak": 3}
  })");
  EXPECT_EQ(stats, expected) << stats.dump(2);
}

// The current streak runs back from today, or from yesterday while today's puzzle is still to
// play; a missed day and a day whose answer was shown both end a streak.
TEST(Stats, TheCurrentStreakRunsUpToTodayOrYesterday) {
  Player player;
  PlayWeek(player);
  const struct {
    const char* today;
    int current;
  } cases[] = {
      {"2026-12-03", 3},                                        // 12-01 to 12-03, today's done
      {"2026-12-04", 3},                                        // today's (12-04) still open
      {"2026-12-05", 1},                                        // 12-04 missed
      {"2026-12-06", 1},                                        // today's answer shown: 12-05 alone
      {"2026-12-07", 1},                                        // 12-06 shown, 12-07 solved
      {"2026-12-08", 2}, {"2026-12-09", 2}, {"2026-12-10", 0},  // 12-09 missed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.today);
    const json stats = StatsOn(player, c.today);
    EXPECT_EQ(stats["daily"]["current_streak"], c.current);
    EXPECT_EQ(stats["daily"]["best_streak"], 3);
  }
}

// The puzzle of the day begun at 23:58 and solved after midnight counts for the day it was begun,
// so that day and the next make a streak of two.
TEST(Stats, APuzzleOfTheDaySolvedPastMidnightKeepsTheStreak) {
  Player player("EST5");
  // 12-08's puzzle (12380) at 23:58:00, 15 keys of 10 s: solved at 00:00:40 on 12-09.
  ASSERT_EQ(player.Play("1" + SolveKeys(12380), "2026-12-08T23:58:00+10", {"--daily"}).status, 0);
  // 12-09's puzzle (20299) that morning.
  ASSERT_EQ(player.Play("1" + SolveKeys(20299), "2026-12-09T09:00:00+10", {"--daily"}).status, 0);
  const json stats = StatsOn(player, "2026-12-09");
  EXPECT_EQ(stats["daily"]["days_solved"], 2);
  EXPECT_EQ(stats["daily"]["current_streak"], 2);
}

TEST(Stats, TheShareLineSaysHowTheDaysPuzzleWentAndNeverItsAnswer) {
  Player player;
  PlayWeek(player);
  const std::string link = "https://tessal.github.io/tessal/?puzzle=";
  const struct {
    const char* date;
    std::string line;
  } cases[] = {
      {"2026-12-02",
       "Tessal 2026-12-02 \u00b7 puzzle 12866 (medium) \u00b7 solved in 5:10 \u00b7 "
       "0 hints \u00b7 1 wrong \u00b7 streak 2"},
      {"2026-12-03",
       "Tessal 2026-12-03 \u00b7 puzzle 20785 (easy) \u00b7 solved in 3:10 \u00b7 "
       "2 hints \u00b7 0 wrong \u00b7 streak 3"},
      {"2026-12-05",
       "Tessal 2026-12-05 \u00b7 puzzle 36623 (easy) \u00b7 solved in 1:30 \u00b7 "
       "0 hints \u00b7 0 wrong \u00b7 streak 1"},
      {"2026-12-06",
       "Tessal 2026-12-06 \u00b7 puzzle 44542 (easy) \u00b7 answer shown, solved in "
       "2:40 \u00b7 0 hints \u00b7 0 wrong \u00b7 streak 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    const Outcome run =
        player.Run({"stats", "--share", "--date", c.date, "--record", player.Record().string()},
                   "2026-12-09T12:00:00");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0], c.line);
    const std::string number = c.line.substr(c.line.find("puzzle ") + 7, 5);
    EXPECT_EQ(lines[1], link + std::to_string(std::stoi(number)));
    // No square name: the answer is not in it.
    for (char file = 'a'; file <= 'h'; ++file) {
      for (char rank = '1'; rank <= '8'; ++rank) {
        EXPECT_EQ(lines[0].find(std::string{file, rank}), std::string::npos);
      }
    }
  }
  // Without --date, today's, from the usual record (where the games kept it); a day without a
  // puzzle of the day played has no line.
  const Outcome today = player.Run({"stats", "--share"}, "2026-12-08T20:00:00");
  ASSERT_EQ(today.status, 0) << today.err;
  EXPECT_EQ(Lines(today.out).at(0),
            "Tessal 2026-12-08 \u00b7 puzzle 12380 (easy) \u00b7 solved in 2:30 \u00b7 0 hints "
            "\u00b7 0 wrong \u00b7 streak 2");
  const Outcome missed = player.Run(
      {"stats", "--share", "--date", "2026-12-04", "--record", player.Record().string()});
  EXPECT_EQ(missed.status, 1);
  EXPECT_EQ(missed.out, "");
  EXPECT_NE(missed.err.find("2026-12-04"), std::string::npos) << missed.err;
}

TEST(Stats, TheTextShowsTheSameFigures) {
  Player player;
  PlayWeek(player);
  const Outcome run =
      player.Run({"stats", "--record", player.Record().string()}, "2026-12-09T12:00:00");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  const std::vector<std::string> expected = {
      "Record: " + player.Record().string(),
      "Puzzles played: 10 (8 solved, 1 solved after showing the answer, 1 left)",
      "Grade      Solved   Median     Best",
      "easy            5     2:30     1:30",
      "medium          1     5:10     5:10",
      "hard            2     7:30     5:00",
      "expert          0        -        -",
      "Per solved puzzle: 0.13 wrong verdicts, 0.25 hints",
      "Puzzle of the day: current streak 2 days, best streak 3 days (6 of 7 days played solved)",
  };
  EXPECT_EQ(lines, expected) << run.out;
}

// A player who never played: no file, all figures 0, and stats writes nothing.
TEST(Stats, NoRecordYetIsNothingPlayed) {
  Player player;
  const json stats = StatsOn(player, "2026-12-09");
  EXPECT_EQ(stats["played"], 0);
  EXPECT_EQ(stats["daily"]["best_streak"], 0);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(player.Home())) {
    ADD_FAILURE() << "written: " << entry.path();
  }
}

}  // namespace
}  // namespace tessal::record_test
