// The puzzle of the day: one puzzle number for each calendar date, the same for every player.
#pragma once

#include <chrono>

namespace tessal::model {

// The first day of the sequence: its puzzle is number 1.
inline constexpr std::chrono::year_month_day kFirstDailyDate{
    std::chrono::year{2026}, std::chrono::January, std::chrono::day{1}};

// The puzzle of a date: ((days from 2026-01-01 to the date) x 7,919 mod 48,000) + 1, the
// remainder taken as 0..47,999 for dates before 2026 too. 7,919 is prime to 48,000, so 48,000
// days in a row have 48,000 different puzzles. The date must be a valid one.
int DailyPuzzle(std::chrono::year_month_day date);

}  // namespace tessal::model
