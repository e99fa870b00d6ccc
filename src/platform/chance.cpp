// The chance service: uniform random numbers in [0, 1), seeded from the clock.
#include "platform/chance.h"

#include <ctime>

namespace tessal::platform {
namespace detail {

ChanceState chance;

// Has no bounds check: RandomUnit calls it only while `scriptNext` is below the script's size, and
// counts the draw itself.
double NextScripted() {
  return chance.script[chance.scriptNext++];
}

}  // namespace detail

void SeedFromClock() {
  auto& c = detail::chance;
  // Tests whether a seed is set, not its value, so a fixed seed of 0 still overrides the clock.
  c.generator.seed(c.fixedSeed ? *c.fixedSeed : SecondsSinceMidnight());
}

void SetFixedSeed(std::optional<std::uint32_t> seed) {
  detail::chance.fixedSeed = seed;
}

void ScriptRandomNumbers(std::vector<double> numbers) {
  auto& c = detail::chance;
  c.script = std::move(numbers);
  c.scriptNext = 0;
}

std::uint64_t RandomNumbersDrawn() {
  return detail::chance.drawn;
}

void ResetChance() {
  auto& c = detail::chance;
  c.generator.seed(std::mt19937::default_seed);
  c.script = std::vector<double>();  // its memory too
  c.scriptNext = 0;
  c.drawn = 0;
  c.fixedSeed.reset();
}

std::uint32_t SecondsSinceMidnight() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Ranges from 0 at midnight to 86399 at 23:59:59; 01:02:03 gives 3600 + 120 + 3 = 3723.
  return static_cast<std::uint32_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

}  // namespace tessal::platform
