// The puzzle a player names: by its number, or as the puzzle of the day of a date.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/grade.h"

namespace tessal::shell {

// --puzzle N, or --daily (with --date, that day's puzzle; else today's).
struct PuzzleChoice {
  int puzzle = 0;  // the number given; 0 when --daily or nothing
  bool daily = false;
  std::optional<std::chrono::year_month_day> date;
};

// The player's local date, today, from the clock service (platform/clock.h) and the time zone.
std::chrono::year_month_day LocalDate();

// The number a choice names: --puzzle's, or the puzzle of the day; 0 when none was asked for.
int ChosenPuzzle(const PuzzleChoice& choice);

// The numbers of the first `count` puzzles the game gives with the chance service as it is set
// (a fixed seed, or the clock): start-up's two seedings, then one generation per puzzle; with a
// grade, only the puzzles of that grade are kept and the others skipped.
std::vector<int> GamePuzzles(int count, std::optional<model::Grade> grade = std::nullopt);

// The number of the first puzzle the game gives when its puzzles come from `seed`; the chance
// service is left with no fixed seed.
int FirstPuzzleOfSeed(std::uint32_t seed);

}  // namespace tessal::shell
