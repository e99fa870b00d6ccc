// The chance service: uniform random numbers in [0, 1), seeded from the clock.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace tessal::platform {

// Uniform r with 0 <= r < 1 and 24 significant bits: the top 24 bits of the Mersenne Twister's
// raw output times 2^-24. Exactly defined, so one seed gives the same numbers on every build.
double RandomUnit();

// Reseeds the generator from the seconds since midnight, or from the fixed seed if one is set.
void SeedFromClock();

// A fixed seed that every SeedFromClock uses instead of the clock (shared puzzles, tests).
void SetFixedSeed(std::optional<std::uint32_t> seed);

// Numbers that RandomUnit hands out before it goes back to the generator (tests).
void ScriptRandomNumbers(std::vector<double> numbers);

// How many numbers RandomUnit has handed out since the last reset.
std::uint64_t RandomNumbersDrawn();

// Back to the state at program start: no script, no fixed seed, the generator's default seed.
void ResetChance();

// The seed SeedFromClock takes from the clock: seconds since local midnight.
std::uint32_t SecondsSinceMidnight();

namespace detail {
struct ChanceState {
  std::mt19937 generator;
  std::vector<double> script;
  std::size_t scriptNext = 0;
  std::uint64_t drawn = 0;
  std::optional<std::uint32_t> fixedSeed;
};
extern ChanceState chance;
double NextScripted();
}  // namespace detail

inline double RandomUnit() {
  auto& c = detail::chance;
  ++c.drawn;
  if (c.scriptNext < c.script.size()) [[unlikely]]
    return detail::NextScripted();
  return static_cast<double>(c.generator() >> 8) * 0x1p-24;
}

}  // namespace tessal::platform
