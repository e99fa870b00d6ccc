// The tests' clock: TESSAL_TEST_CLOCK=YYYY-MM-DDTHH:MM:SS[+S] in the environment gives a headless
// run (and `tessal stats`) that local time as its start, S seconds more with every key, so that
// the record's dates and times are known in advance. Not for players; the help does not name it.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "platform/clock.h"

namespace tessal::shell {

struct TestClock {
  platform::WallTime start;
  std::chrono::seconds perKey{0};
};

inline constexpr char kTestClockVariable[] = "TESSAL_TEST_CLOCK";

// The clock a text names; none when it is not one.
std::optional<TestClock> TestClockOf(std::string_view text);

// The clock of the environment's TESSAL_TEST_CLOCK; none when unset or not a clock.
std::optional<TestClock> TestClockFromEnvironment();

}  // namespace tessal::shell
