// The clock service: the backend's time, and local dates.
#include "platform/clock.h"

#include <ctime>

#include "platform/backend.h"

namespace tessal::platform {

WallTime Now() {
  if (HasBackend()) return ActiveBackend().Now();
  return SystemNow();
}

// Read with clock_gettime rather than system_clock::now(), whose failure path in the browser
// build's C++ library brings std::system_error and printf into the page (a sixth of its size).
WallTime SystemNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return WallTime{std::chrono::duration_cast<WallTime::duration>(
      std::chrono::seconds{now.tv_sec} + std::chrono::nanoseconds{now.tv_nsec})};
}

std::chrono::year_month_day LocalDateOf(WallTime time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                     std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                     std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

}  // namespace tessal::platform
