// The clock service: the wall-clock time of the player's doings, read at the moment each happens.
// Nothing ticks in between: the program keeps no timer, so it still sleeps while the player thinks.
#pragma once

#include <chrono>

namespace tessal::platform {

using WallTime = std::chrono::system_clock::time_point;

// The installed backend's time now (a scripted backend's own clock), else the system's.
WallTime Now();

// The system's wall-clock time now.
WallTime SystemNow();

// The local calendar date of a moment, in the time zone of the environment (TZ).
std::chrono::year_month_day LocalDateOf(WallTime time);

}  // namespace tessal::platform
