// Helpers for tests that run the whole program through the headless backend.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/end.h"
#include "platform/headless_backend.h"
#include "platform/keyboard.h"
#include "support/position_rules.h"

namespace tessal::test {

inline const std::string kEnterKey(1, platform::kEnter);
inline const std::string kEscKey(1, platform::kEsc);

// Each character of the text as one key.
std::vector<platform::Input> Keys(std::string_view text);

// The keys that enter a position: piece digit, file letter, rank digit for each piece in turn.
std::string SolutionKeys(const Position& position);

// The position HiddenPosition holds now.
Position HiddenNow();

// The 40 characters of the verdict's text row.
std::string VerdictRow();

// Installs a fresh headless backend for the test and removes it afterwards; the chance service
// starts from its reset state with the given fixed seed.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the program from a fresh start with the keys fed so far; returns how it ended.
  platform::ProgramEnd Run();
  platform::ProgramEnd Run(const std::vector<platform::Input>& keys);
  // Runs the program from a fresh start with the keys and all fed before; it must use up every
  // key and end only because they ran out.
  void RunTo(const std::vector<platform::Input>& keys);

  // Number of pixels of the colour in the box (corners included).
  static int CountColour(int x1, int y1, int x2, int y2, int colour);
  // Whether every pixel of the box has the colour.
  static bool AllColour(int x1, int y1, int x2, int y2, int colour);
  // Writes the current picture to the test's output folder (for looking at a failure).
  static std::string SavePicture(const std::string& name);

  platform::HeadlessBackend backend;
  // The puzzle every run starts with (as --puzzle N), 0 for the one drawn.
  int startingPuzzle = 0;

 private:
  std::optional<platform::ScopedBackend> installed_;
};

}  // namespace tessal::test
