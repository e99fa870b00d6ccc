// The figures of a record, as `tessal stats` and the page's Stats button show them, and the line
// a player shares about a day's puzzle.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "record/entry.h"

namespace tessal::record {

struct GradeFigures {
  model::Grade grade = model::Grade::kEasy;
  int solved = 0;
  std::optional<std::int64_t> medianSeconds;  // of the solved ones; the two middle ones' mean,
                                              // rounded down, for an even count
  std::optional<std::int64_t> bestSeconds;
};

struct Stats {
  int played = 0;
  int solved = 0;    // solved without the answer shown
  int revealed = 0;  // the answer was shown, then solved
  int left = 0;      // left unsolved, answer shown or not
  std::array<GradeFigures, model::kGradeCount> grades{};
  double wrongPerSolved = 0;  // over the solved puzzles; 0 when none
  double hintsPerSolved = 0;
  // The puzzle of the day: the local dates whose puzzle was solved with the answer never shown
  // that day. The current streak runs back from today, or from yesterday while today's is open.
  int dailyPlayed = 0;  // dates with a puzzle of the day played
  int dailySolved = 0;  // dates that count for a streak
  int currentStreak = 0;
  int bestStreak = 0;
  std::chrono::year_month_day today;
};

Stats ComputeStats(const std::vector<PuzzleEntry>& entries, std::chrono::year_month_day today);

// The figures for a reader, a few lines.
std::string StatsText(const Stats& stats);

// The figures as one JSON document (its shape is in the man page).
std::string StatsJson(const Stats& stats);

// The result of the puzzle of the day of `date`, as a line to share, never the answer:
// "Tessal 2026-12-25 · puzzle 3003 (medium) · solved in 2:41 · 1 hint · 0 wrong · streak 5",
// then the puzzle's page link (`pageUrl` with ?puzzle=N) on a second line. None when that day's
// puzzle was not played.
std::optional<std::string> ShareText(const std::vector<PuzzleEntry>& entries,
                                     std::chrono::year_month_day date, const std::string& pageUrl);

// The line about one finished puzzle, as the page's Share button gives it after a right verdict:
// the share line, with the streak only for a puzzle of the day, and the link.
std::string ShareTextOf(const PuzzleEntry& entry, const std::vector<PuzzleEntry>& entries,
                        const std::string& pageUrl);

}  // namespace tessal::record
