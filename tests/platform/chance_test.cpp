// The chance service: the exactly defined generator, seeding and scripts.
#include "platform/chance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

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

TEST_F(ChanceTest, ClockSeedIsSecondsSinceMidnight) {
  const auto s = SecondsSinceMidnight();
  EXPECT_LT(s, 86400u);
}

}  // namespace
}  // namespace tessal::platform
