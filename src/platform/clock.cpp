// The clock service: the backend's time, and local dates.
#include "platform/clock.h"

#include <ctime>

#include "platform/backend.h"

namespace tessal::platform {

WallTime Now() {
  if (HasBackend()) return ActiveBackend().Now();
  return std::chrono::system_clock::now();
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
