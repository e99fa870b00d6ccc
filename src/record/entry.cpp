// One puzzle of the record: names, dates and durations as the record writes them.
#include "record/entry.h"

#include <charconv>
#include <vector>

#include "model/puzzle_number.h"

namespace tessal::record {

// The names are also what EndingFromName accepts, so changing one makes entries already stored
// under the old name unreadable.
const char* EndingName(Ending ending) {
  switch (ending) {
    case Ending::kSolved:
      return "solved";
    case Ending::kRevealed:
      return "revealed";
    case Ending::kLeft:
      break;
  }
  return "left";
}

// Compares with EndingName, so both directions share one spelling. A new ending has to be added to
// this list as well, or its name will not be read back.
std::optional<Ending> EndingFromName(std::string_view name) {
  for (Ending e : {Ending::kSolved, Ending::kRevealed, Ending::kLeft}) {
    if (name == EndingName(e)) return e;
  }
  return std::nullopt;
}

// A number with at least `width` digits, zeros in front. (Written by hand: the browser build
// would bring in printf for it.)
std::string Digits(long long value, int width) {
  // The sign is set aside while padding, so the zeros go between it and the digits: -7 at width 2
  // is "-07". A number longer than the width is not cut.
  std::string text = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
  return value < 0 ? "-" + text : text;
}

std::string DateText(std::chrono::year_month_day date) {
  return Digits(static_cast<int>(date.year()), 4) + "-" +
         Digits(static_cast<unsigned>(date.month()), 2) + "-" +
         Digits(static_cast<unsigned>(date.day()), 2);
}

std::optional<std::chrono::year_month_day> DateFromText(std::string_view text) {
  // The fixed length and the dashes' places keep the offsets used below inside the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto number = [&](std::size_t from, std::size_t length) -> std::optional<int> {
    int value = 0;
    const char* begin = text.data() + from;
    // from_chars would accept a minus sign and stop quietly at a letter, so each character is
    // checked first. With at most four digits the value cannot overflow, and the result of
    // from_chars needs no check.
    for (std::size_t i = 0; i < length; ++i) {
      if (begin[i] < '0' || begin[i] > '9') return std::nullopt;
    }
    std::from_chars(begin, begin + length, value);
    return value;
  };
  const auto y = number(0, 4), m = number(5, 2), d = number(8, 2);
  if (!y || !m || !d) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{*y},
                                         std::chrono::month{static_cast<unsigned>(*m)},
                                         std::chrono::day{static_cast<unsigned>(*d)}};
  // Rejects dates that are well formed but not in the calendar, such as 2026-02-30 or month 13.
  if (!date.ok()) return std::nullopt;
  return date;
}

namespace {

// The first word of each line. EntryFromText refuses a line with any other, so a change in the
// fields' order or meaning needs a new value here to keep old lines from being misread.
constexpr char kEntryFormat[] = "1";

// Splits at each single space and keeps empty words, so a doubled or trailing space raises the
// count and the line fails the check on it. The words are views into `text`, which must outlive
// them.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t space = std::min(text.find(' ', at), text.size());
    words.push_back(text.substr(at, space - at));
    at = space + 1;
  }
  return words;
}

// Succeeds only when the whole word is a number within least..most: "12x" fails because parsing
// stops early, and an overflow fails by its error code. All three arguments share the type T, so
// callers give limits of the value's own type.
template <typename T>
bool Number(std::string_view word, T& value, T least, T most) {
  if (word.empty() || !((word[0] >= '0' && word[0] <= '9') || word[0] == '-')) return false;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size() && value >= least &&
         value <= most;
}

}  // namespace

// The order of the words here must match the indexes EntryFromText reads, and no word may contain
// a space.
std::string EntryText(const PuzzleEntry& e) {
  std::string text =
      std::string(kEntryFormat) + " " + std::to_string(e.puzzle) + " " + model::GradeName(e.grade) +
      " " + (e.askedGrade ? model::GradeName(*e.askedGrade) : "-") + " " + DateText(e.date) + " " +
      std::to_string(e.shownAt) + " " + (e.daily ? "1" : "0") + " " + std::to_string(e.seconds) +
      " " + std::to_string(e.wrong) + " " + std::to_string(e.hints) + " " +
      std::to_string(e.hintLevel) + " " + (e.revealed ? "1" : "0") + " " + EndingName(e.ending);
  return text;
}

std::optional<PuzzleEntry> EntryFromText(std::string_view text) {
  const std::vector<std::string_view> w = Words(text);
  if (w.size() != 13 || w[0] != kEntryFormat) return std::nullopt;
  PuzzleEntry e;
  constexpr std::int64_t kMost = std::int64_t{1} << 50;
  int daily = 0, revealed = 0;
  // Parsed apart from the entry and copied into it only after the checks below have passed;
  // `asked` stays unused when the word is "-".
  model::Grade grade{}, asked{};
  const std::optional<std::chrono::year_month_day> date = DateFromText(w[4]);
  const std::optional<Ending> ending = EndingFromName(w[12]);
  if (!Number(w[1], e.puzzle, 1, model::kPuzzleCount) ||
      !model::GradeFromName(std::string(w[2]), grade) ||
      (w[3] != "-" && !model::GradeFromName(std::string(w[3]), asked)) || !date ||
      !Number(w[5], e.shownAt, -kMost, kMost) || !Number(w[6], daily, 0, 1) ||
      !Number(w[7], e.seconds, std::int64_t{0}, kMost) || !Number(w[8], e.wrong, 0, 1 << 30) ||
      !Number(w[9], e.hints, 0, 1 << 30) || !Number(w[10], e.hintLevel, 0, 1 << 30) ||
      !Number(w[11], revealed, 0, 1) || !ending) {
    return std::nullopt;
  }
  e.grade = grade;
  if (w[3] != "-") e.askedGrade = asked;
  e.date = *date;
  e.daily = daily == 1;
  e.revealed = revealed == 1;
  e.ending = *ending;
  return e;
}

std::string DurationText(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  // 3725 seconds give h = 1, m = 62 % 60 = 2 and s = 5, so "1:02:05". Under an hour the minutes
  // are not padded: 161 gives "2:41".
  const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  if (h > 0) return std::to_string(h) + ":" + Digits(m, 2) + ":" + Digits(s, 2);
  return std::to_string(m) + ":" + Digits(s, 2);
}

}  // namespace tessal::record
