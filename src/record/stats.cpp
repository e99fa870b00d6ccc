// The figures of a record: counts, times by grade, the puzzle of the day's streaks, the share line.
#include "record/stats.h"

#include <algorithm>
#include <set>

namespace tessal::record {
namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

// The dates that count for a streak: the day's puzzle solved, its answer shown in no game that day.
std::set<sys_days> StreakDays(const std::vector<PuzzleEntry>& entries) {
  std::set<sys_days> solved, revealed;
  for (const PuzzleEntry& e : entries) {
    if (!e.daily) continue;
    // The flag is read, not the ending, so a game left unsolved after its answer was shown also
    // rules its date out, even when another game that day solved the puzzle.
    if (e.revealed) revealed.insert(sys_days{e.date});
    if (e.ending == Ending::kSolved) solved.insert(sys_days{e.date});
  }
  std::set<sys_days> days;
  // Both inputs must be sorted for this, which std::set guarantees. With the 10th, 11th and 12th
  // solved and the 11th revealed, the 10th and 12th remain.
  std::set_difference(solved.begin(), solved.end(), revealed.begin(), revealed.end(),
                      std::inserter(days, days.end()));
  return days;
}

// The run of streak days that ends on `day`, or on the day before when `day` does not count yet.
int StreakUpTo(const std::set<sys_days>& days, sys_days day) {
  // Steps back once at most, so a day still open does not break the run. With the 10th and 11th
  // counted, the 12th gives 2 and the 13th gives 0.
  if (!days.contains(day)) day -= std::chrono::days{1};
  int streak = 0;
  while (days.contains(day)) {
    ++streak;
    day -= std::chrono::days{1};
  }
  return streak;
}

// The longest run of consecutive dates, found in one pass because the set yields them in ascending
// order without duplicates. The 3rd, 4th, 5th and 9th give runs of 1, 2, 3 and 1, so 3; an empty
// set gives 0.
int BestStreak(const std::set<sys_days>& days) {
  int best = 0, run = 0;
  std::optional<sys_days> previous;
  for (sys_days day : days) {
    run = previous && day - *previous == std::chrono::days{1} ? run + 1 : 1;
    best = std::max(best, run);
    previous = day;
  }
  return best;
}

// A number with `decimals` places, rounded half up (written by hand: the browser build would
// bring in printf for it).
std::string Fixed(double value, int decimals) {
  long long scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // Adding 0.5 before the cast cuts off the fraction rounds half up for values of zero or more:
  // 0.125 to two places becomes 12.5, then 13, split below into 0 and 13.
  const long long whole = static_cast<long long>(value * static_cast<double>(scale) + 0.5);
  std::string text = std::to_string(whole / scale);
  if (decimals > 0) text += "." + Digits(whole % scale, decimals);
  return text;
}

// The text padded with spaces to `width`: on the left (right-aligned) or on the right.
std::string Padded(const std::string& text, std::size_t width, bool left) {
  if (text.size() >= width) return text;
  const std::string pad(width - text.size(), ' ');
  return left ? pad + text : text + pad;
}

// A JSON number to three decimals at most: "0.125", "0.25", "0".
std::string JsonNumber(double value) {
  // Three places guarantee a point in the text, so the loop that strips zeros stops there at the
  // latest: "10.000" shrinks to "10." and then "10", never to "1".
  std::string text = Fixed(value, 3);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string Plural(long long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A grade with no solved puzzle has no times, which JSON shows as null rather than as a time of 0.
std::string JsonSeconds(const std::optional<std::int64_t>& seconds) {
  return seconds ? std::to_string(*seconds) : "null";
}

}  // namespace

// One pass over the entries counts the endings and gathers the times by grade; medians and
// averages follow from those. The streaks go through StreakDays, since whether a date counts
// depends on all of its games together.
Stats ComputeStats(const std::vector<PuzzleEntry>& entries, year_month_day today) {
  Stats stats;
  stats.today = today;
  std::array<std::vector<std::int64_t>, model::kGradeCount> times;
  long long wrong = 0, hints = 0;
  std::set<sys_days> dailyDays;
  for (const PuzzleEntry& e : entries) {
    ++stats.played;
    // Any ending makes the date a played one, and the set keeps several games on one date from
    // counting twice.
    if (e.daily) dailyDays.insert(sys_days{e.date});
    switch (e.ending) {
      case Ending::kSolved:
        ++stats.solved;
        // Wrong verdicts and hints are summed for solved puzzles alone, to match the divisor of
        // the averages below.
        wrong += e.wrong;
        hints += e.hints;
        times[static_cast<int>(e.grade)].push_back(e.seconds);
        break;
      case Ending::kRevealed:
        ++stats.revealed;
        break;
      case Ending::kLeft:
        ++stats.left;
        break;
    }
  }
  for (int g = 0; g < model::kGradeCount; ++g) {
    GradeFigures& figures = stats.grades[g];
    // Set before the check for no times, so that a grade without solved puzzles still carries its
    // own name into the table and the JSON.
    figures.grade = static_cast<model::Grade>(g);
    std::vector<std::int64_t>& t = times[g];
    figures.solved = static_cast<int>(t.size());
    if (t.empty()) continue;
    std::sort(t.begin(), t.end());
    const std::size_t n = t.size();
    // Needs the sorted times. Three times of 60, 90 and 200 give the one at index 1, 90; four of
    // 60, 90, 101 and 200 give (90 + 101) / 2 = 95 in whole seconds.
    figures.medianSeconds = n % 2 == 1 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
    figures.bestSeconds = t.front();
  }
  // Without a solved puzzle the averages keep their initial 0, which avoids a division by zero.
  if (stats.solved > 0) {
    stats.wrongPerSolved = static_cast<double>(wrong) / stats.solved;
    stats.hintsPerSolved = static_cast<double>(hints) / stats.solved;
  }
  const std::set<sys_days> streakDays = StreakDays(entries);
  stats.dailyPlayed = static_cast<int>(dailyDays.size());
  // Counts dates, not games, and never exceeds dailyPlayed, because each streak day comes from a
  // daily entry.
  stats.dailySolved = static_cast<int>(streakDays.size());
  stats.currentStreak = StreakUpTo(streakDays, sys_days{today});
  stats.bestStreak = BestStreak(streakDays);
  return stats;
}

std::string StatsText(const Stats& s) {
  std::string out = "Puzzles played: " + std::to_string(s.played) + " (" +
                    std::to_string(s.solved) + " solved, " + std::to_string(s.revealed) +
                    " solved after showing the answer, " + std::to_string(s.left) + " left)\n";
  // Appends one table line: the first column is left-aligned, the others right-aligned. Padded
  // never cuts, so a text longer than 8 characters widens its line instead of losing digits.
  auto row = [&](const std::string& a, const std::string& b, const std::string& c,
                 const std::string& d) {
    out += Padded(a, 8, false) + " " + Padded(b, 8, true) + " " + Padded(c, 8, true) + " " +
           Padded(d, 8, true) + "\n";
  };
  row("Grade", "Solved", "Median", "Best");
  for (const GradeFigures& g : s.grades) {
    row(model::GradeName(g.grade), std::to_string(g.solved),
        g.medianSeconds ? DurationText(*g.medianSeconds) : "-",
        g.bestSeconds ? DurationText(*g.bestSeconds) : "-");
  }
  out += "Per solved puzzle: " + Fixed(s.wrongPerSolved, 2) + " wrong verdicts, " +
         Fixed(s.hintsPerSolved, 2) + " hints\n";
  out += "Puzzle of the day: current streak " + Plural(s.currentStreak, "day", "days") +
         ", best streak " + Plural(s.bestStreak, "day", "days") + " (" +
         std::to_string(s.dailySolved) + " of " + std::to_string(s.dailyPlayed) +
         " days played solved)\n";
  return out;
}

std::string StatsJson(const Stats& s) {
  std::string out = "{\n";
  out += "  \"today\": \"" + DateText(s.today) + "\",\n";
  out += "  \"played\": " + std::to_string(s.played) + ",\n";
  out += "  \"solved\": " + std::to_string(s.solved) + ",\n";
  out += "  \"revealed\": " + std::to_string(s.revealed) + ",\n";
  out += "  \"left\": " + std::to_string(s.left) + ",\n";
  out += "  \"grades\": [\n";
  // Goes by index because the last element must be recognised: JSON allows no comma after it.
  for (std::size_t i = 0; i < s.grades.size(); ++i) {
    const GradeFigures& g = s.grades[i];
    out += std::string("    {\"grade\": \"") + model::GradeName(g.grade) +
           "\", \"solved\": " + std::to_string(g.solved) +
           ", \"median_seconds\": " + JsonSeconds(g.medianSeconds) +
           ", \"best_seconds\": " + JsonSeconds(g.bestSeconds) + "}" +
           (i + 1 < s.grades.size() ? ",\n" : "\n");
  }
  out += "  ],\n";
  out += "  \"wrong_per_solved\": " + JsonNumber(s.wrongPerSolved) + ",\n";
  out += "  \"hints_per_solved\": " + JsonNumber(s.hintsPerSolved) + ",\n";
  out += "  \"daily\": {\"days_played\": " + std::to_string(s.dailyPlayed) +
         ", \"days_solved\": " + std::to_string(s.dailySolved) +
         ", \"current_streak\": " + std::to_string(s.currentStreak) +
         ", \"best_streak\": " + std::to_string(s.bestStreak) + "}\n";
  out += "}\n";
  return out;
}

std::string ShareTextOf(const PuzzleEntry& e, const std::vector<PuzzleEntry>& entries,
                        const std::string& pageUrl) {
  std::string line = "Tessal " + DateText(e.date) + " \u00b7 puzzle " + std::to_string(e.puzzle) +
                     " (" + model::GradeName(e.grade) + ") \u00b7 ";
  switch (e.ending) {
    case Ending::kSolved:
      line += "solved in " + DurationText(e.seconds);
      break;
    case Ending::kRevealed:
      line += "answer shown, solved in " + DurationText(e.seconds);
      break;
    case Ending::kLeft:
      line += "not solved";
      break;
  }
  line += " \u00b7 " + Plural(e.hints, "hint", "hints") + " \u00b7 " + std::to_string(e.wrong) +
          " wrong";
  if (e.daily) {
    // The streak is taken at the puzzle's own date, not today's, so an old result shows the streak
    // as it stood then. It comes from the entries passed in, so this game counts only if it is
    // among them; if the date does not count, the run up to the day before is shown.
    line += " \u00b7 streak " + std::to_string(StreakUpTo(StreakDays(entries), sys_days{e.date}));
  }
  return line + "\n" + pageUrl + "?puzzle=" + std::to_string(e.puzzle) + "\n";
}

std::optional<std::string> ShareText(const std::vector<PuzzleEntry>& entries, year_month_day date,
                                     const std::string& pageUrl) {
  // The day's best game of its puzzle: solved before revealed before left, earliest first.
  const PuzzleEntry* chosen = nullptr;
  for (const PuzzleEntry& e : entries) {
    if (!e.daily || e.date != date) continue;
    // Relies on the numeric order of Ending, best first. The strict comparison keeps the earlier
    // of two equal endings, so "earliest" means first in the order of the entries, which ReadAll
    // sorts by the time shown.
    if (chosen == nullptr || static_cast<int>(e.ending) < static_cast<int>(chosen->ending)) {
      chosen = &e;
    }
  }
  if (chosen == nullptr) return std::nullopt;
  return ShareTextOf(*chosen, entries, pageUrl);
}

}  // namespace tessal::record
