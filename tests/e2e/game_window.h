// The fixture of the window tests: a private X server, the game started on it, and its window.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "e2e/picture.h"
#include "e2e/x_display.h"
#include "support/child_process.h"

namespace tessal::e2e {

inline constexpr char kWindowTitle[] = "Tessal generator";
// Generous limits that only keep a broken run from hanging; a working run takes a fraction.
inline constexpr std::chrono::milliseconds kWindowLimit{15000};
inline constexpr std::chrono::milliseconds kPictureLimit{8000};
inline constexpr std::chrono::milliseconds kExitLimit{8000};
// Beyond this a test is stuck (in the program's own code run in the test process, say, where no
// wait of ours can time out); the test process then ends, and its children with it.
inline constexpr unsigned kTestLimitSeconds = 120;

// The game's environment on the test server: its DISPLAY, and no other way to a screen.
std::vector<test::EnvChange> GameEnvironment(const std::string& display);

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the game with the arguments, waits for its window, gives it the keyboard focus and
  // waits for the menu. With --no-aspect the window is read and clicked with square pixels.
  void StartGame(const std::vector<std::string>& args = {});

  // Whether the window comes to show the wanted picture; if not, a failure is added that says
  // how it differs, and both pictures are saved under the name.
  bool Shows(const Picture& wanted, const std::string& name);

  // Expects the game to end in time with exit code 0; says what it wrote if not.
  void ExpectExitCodeZero();

  XServer server;
  test::ChildProcess game;
  std::optional<XWindow> window;
};

}  // namespace tessal::e2e
