// One puzzle of the record: what happened to a puzzle that reached the board.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/solver.h"

namespace tessal::record {

// How a puzzle ended. A puzzle solved after its answer was shown counts as revealed, not solved.
enum class Ending : std::uint8_t { kSolved, kRevealed, kLeft };

// "solved", "revealed", "left": the names in the record file, the JSON and the page's storage.
const char* EndingName(Ending ending);
std::optional<Ending> EndingFromName(std::string_view name);

struct PuzzleEntry {
  int puzzle = 0;  // 1..48000
  model::Grade grade = model::Grade::kEasy;
  std::optional<model::Grade> askedGrade;  // --grade, for the first puzzle it chose
  std::chrono::year_month_day date;        // the local date when the board was first shown
  std::int64_t shownAt = 0;                // that moment, in seconds since 1970 (UTC)
  bool daily = false;                      // the puzzle of the day of `date`
  std::int64_t seconds = 0;  // from the board's first showing to the right verdict, or leaving
  int wrong = 0;             // wrong verdicts before the end
  int hints = 0;             // hints shown
  int hintLevel = 0;         // the highest hint level shown; 0 for none
  bool revealed = false;     // the answer was shown
  Ending ending = Ending::kLeft;
  friend bool operator==(const PuzzleEntry&, const PuzzleEntry&) = default;
};

// A number with at least `width` digits, zeros in front: Digits(7, 2) is "07".
std::string Digits(long long value, int width);

// "2026-12-25".
std::string DateText(std::chrono::year_month_day date);
// A valid date written YYYY-MM-DD.
std::optional<std::chrono::year_month_day> DateFromText(std::string_view text);

// An entry as one line of text, the way the page keeps each entry in the browser's storage:
// "1 3003 easy - 2026-12-25 1798192810 1 161 0 1 1 0 solved", the format's version first, then
// the fields in the order above ("-" for no grade asked).
std::string EntryText(const PuzzleEntry& entry);
// The entry of such a line; none when it is not a whole, valid one.
std::optional<PuzzleEntry> EntryFromText(std::string_view text);

// A duration as the record shows it: "0:07", "2:41", "1:02:05".
std::string DurationText(std::int64_t seconds);

}  // namespace tessal::record
