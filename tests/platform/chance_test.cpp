// The chance service: the exactly defined generator, seeding and scripts.
#include "platform/chance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>

namespace tessal::platform {
namespace {

class ChanceTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetChance(); }
  void TearDown() override { ResetChance(); }
};

TEST_F(ChanceTest, TopTwentyFourBitsOfTheMersenneTwister) {
  SetFixedSeed(12345);
  SeedFromClock();
  std::mt19937 reference(12345);
  for (int i = 0; i < 1000; ++i) {
    const double r = RandomUnit();
    EXPECT_EQ(r, std::ldexp(static_cast<double>(reference() >> 8), -24));
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    ASSERT_LE(std::floor(r * 8.0 + 1.0), 8.0);
  }
  // The 10000th output of a default-seeded mt19937 is fixed by the C++ standard.
  ResetChance();
  for (int i = 0; i < 9999; ++i) RandomUnit();
  EXPECT_EQ(RandomUnit(), std::ldexp(static_cast<double>(4123659995u >> 8), -24));
}

TEST_F(ChanceTest, TheSameSeedGivesTheSameNumbers) {
  SetFixedSeed(7);
  SeedFromClock();
  std::vector<double> first;
  for (int i = 0; i < 50; ++i) first.push_back(RandomUnit());
  SeedFromClock();
  for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomUnit(), first[i]);
  SetFixedSeed(8);
  SeedFromClock();
  EXPECT_NE(RandomUnit(), first[0]);
}

TEST_F(ChanceTest, ScriptedNumbersComeFirstThenTheGenerator) {
  ScriptRandomNumbers({0.5, 0.25});
  EXPECT_EQ(RandomUnit(), 0.5);
  EXPECT_EQ(RandomUnit(), 0.25);
  std::mt19937 reference;
  EXPECT_EQ(RandomUnit(), std::ldexp(static_cast<double>(reference() >> 8), -24));
  EXPECT_EQ(RandomNumbersDrawn(), 3u);
}

// The first number after seeding the generator with this seed.
double FirstNumberOf(std::uint32_t seed) {
  std::mt19937 reference(seed);
  return std::ldexp(static_cast<double>(reference() >> 8), -24);
}

TEST_F(ChanceTest, ClockSeedIsTheLocalSecondsSinceMidnight) {
  // In a zone given by its offset, the local seconds since midnight are the seconds since the
  // epoch plus the offset, modulo a day. A reading falls between two looks at the clock.
  const char* saved = std::getenv("TZ");
  const std::string savedZone = saved != nullptr ? saved : "";
  struct Zone {
    const char* tz;
    std::time_t offset;
  } zones[] = {{"UTC0", 0}, {"XYZ-5:30", 19800}, {"XYZ+11", -39600}};
  for (const Zone& zone : zones) {
    setenv("TZ", zone.tz, 1);
    tzset();
    const auto local = [&](std::time_t t) {
      return static_cast<std::uint32_t>(((t + zone.offset) % 86400 + 86400) % 86400);
    };
    const std::time_t before = std::time(nullptr);
    const std::uint32_t seconds = SecondsSinceMidnight();
    SeedFromClock();
    const double first = RandomUnit();
    const std::time_t after = std::time(nullptr);
    EXPECT_TRUE(seconds == local(before) || seconds == local(after))
        << zone.tz << ": " << seconds << " not " << local(before);
    EXPECT_TRUE(first == FirstNumberOf(local(before)) || first == FirstNumberOf(local(after)))
        << zone.tz << ": the generator was not seeded from the clock";
  }
  if (saved != nullptr) {
    setenv("TZ", savedZone.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
}  // namespace tessal::platform
