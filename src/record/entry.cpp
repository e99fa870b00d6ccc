// One puzzle of the record: names, dates and durations as the record writes them.
#include "record/entry.h"

#include <charconv>
#include <cstdio>

namespace tessal::record {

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

std::optional<Ending> EndingFromName(std::string_view name) {
  for (Ending e : {Ending::kSolved, Ending::kRevealed, Ending::kLeft}) {
    if (name == EndingName(e)) return e;
  }
  return std::nullopt;
}

std::string DateText(std::chrono::year_month_day date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::optional<std::chrono::year_month_day> DateFromText(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto number = [&](std::size_t from, std::size_t length) -> std::optional<int> {
    int value = 0;
    const char* begin = text.data() + from;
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
  if (!date.ok()) return std::nullopt;
  return date;
}

std::string DurationText(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  if (h > 0) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
  }
  return text;
}

}  // namespace tessal::record
