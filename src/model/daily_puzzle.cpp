// The puzzle of the day: the number of a calendar date.
#include "model/daily_puzzle.h"

#include "model/puzzle_number.h"

namespace tessal::model {

int DailyPuzzle(std::chrono::year_month_day date) {
  constexpr long long kStep = 7919;
  const long long days =
      (std::chrono::sys_days{date} - std::chrono::sys_days{kFirstDailyDate}).count();
  long long index = (days % kPuzzleCount) * kStep % kPuzzleCount;
  if (index < 0) index += kPuzzleCount;
  return static_cast<int>(index) + 1;
}

}  // namespace tessal::model
