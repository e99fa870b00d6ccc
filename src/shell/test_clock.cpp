// The tests' clock, read from the environment.
#include "shell/test_clock.h"

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <string>

namespace tessal::shell {

// Reads a local date and time of fixed layout, with an optional step after it, into a TestClock.
// The separators are checked first, then the digits are read by position, and mktime turns the
// local time into a system time. A failure at any of these steps gives no clock.
std::optional<TestClock> TestClockOf(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS, then +S.
  if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  // The whole field must be used up, so "1a" is refused instead of read as 1.
  auto number = [&](std::size_t from, std::size_t length) -> std::optional<int> {
    int value = 0;
    const char* begin = text.data() + from;
    const auto [stop, error] = std::from_chars(begin, begin + length, value);
    if (error != std::errc() || stop != begin + length) return std::nullopt;
    return value;
  };
  const auto y = number(0, 4), mo = number(5, 2), d = number(8, 2), h = number(11, 2),
             mi = number(14, 2), s = number(17, 2);
  if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
  TestClock clock;
  if (text.size() > 19) {
    if (text[19] != '+') return std::nullopt;
    // A bare "+" leaves an empty field, which from_chars reports as an error.
    const auto step = number(20, text.size() - 20);
    if (!step || *step < 0) return std::nullopt;
    clock.perKey = std::chrono::seconds{*step};
  }
  std::tm local{};
  // tm counts years from 1900 and months from 0: 2026-12 is stored as 126 and 11.
  local.tm_year = *y - 1900;
  local.tm_mon = *mo - 1;
  local.tm_mday = *d;
  local.tm_hour = *h;
  local.tm_min = *mi;
  local.tm_sec = *s;
  // -1 lets mktime work out whether summer time holds on that date.
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  clock.start = std::chrono::system_clock::from_time_t(seconds);
  return clock;
}

std::optional<TestClock> TestClockFromEnvironment() {
  const char* text = std::getenv(kTestClockVariable);
  if (text == nullptr) return std::nullopt;
  return TestClockOf(text);
}

}  // namespace tessal::shell
