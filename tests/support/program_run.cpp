// Helpers for tests that run the whole program through the headless backend.
#include "support/program_run.h"

#include <cstdlib>

#include "model/board.h"
#include "platform/backend.h"
#include "platform/chance.h"
#include "platform/picture_png.h"
#include "platform/screen.h"
#include "shell/program.h"

namespace tessal::test {

// Feeds keys to the whole program on a headless backend and reads the results back from the model
// and the screen. SetUp resets the chance service and the program's end and installs the backend,
// Run adds keys and starts the program, and TearDown removes the backend. Keys and SolutionKeys
// make the input; HiddenNow, VerdictRow and the colour helpers look at the outcome.
std::vector<platform::Input> Keys(std::string_view text) {
  std::vector<platform::Input> keys;
  for (char c : text) keys.emplace_back(std::string(1, c));
  return keys;
}

std::string SolutionKeys(const Position& position) {
  std::string keys;
  for (int k = 0; k < 5; ++k) {
    keys += static_cast<char>('1' + k);
    keys += static_cast<char>('a' + position[k].x - 1);
    // Rows count from the top and ranks from the bottom, so row 1 becomes rank 8: a King on (5, 1)
    // gives the keys 1e8.
    keys += static_cast<char>('0' + 9 - position[k].y);
  }
  return keys;
}

Position HiddenNow() {
  Position position{};
  for (int k = 0; k < 5; ++k) {
    // HiddenPosition holds file and row in turn: the Knight, k = 3, is at indices 6 and 7.
    position[k] = Square{model::HiddenPosition[2 * k], model::HiddenPosition[2 * k + 1]};
  }
  return position;
}

std::string VerdictRow() {
  // The verdicts are printed on text row 4.
  std::string row;
  for (int column = 1; column <= 40; ++column) {
    row.push_back(static_cast<char>(platform::TextAt(4, column)));
  }
  return row;
}

void HeadlessTest::SetUp() {
  platform::ResetChance();
  platform::ClearProgramEnd();
  installed_.emplace(backend);
}

void HeadlessTest::TearDown() {
  installed_.reset();
}

platform::ProgramEnd HeadlessTest::Run() {
  return shell::RunProgram(startingPuzzle);
}

platform::ProgramEnd HeadlessTest::Run(const std::vector<platform::Input>& keys) {
  backend.Feed(keys);
  return Run();
}

void HeadlessTest::RunTo(const std::vector<platform::Input>& keys) {
  const std::size_t before = backend.KeysLeft();
  const auto end = Run(keys);
  ASSERT_EQ(end.reason, platform::EndReason::kKeysRanOut);
  ASSERT_EQ(backend.KeysLeft(), before);
}

int HeadlessTest::CountColour(int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) n += platform::PixelAt(x, y) == colour ? 1 : 0;
  }
  return n;
}

bool HeadlessTest::AllColour(int x1, int y1, int x2, int y2, int colour) {
  // Both corners belong to the box, hence the + 1: a box from 99 to 114 each way needs 16 * 16 =
  // 256 matching pixels.
  return CountColour(x1, y1, x2, y2, colour) == (x2 - x1 + 1) * (y2 - y1 + 1);
}

std::string HeadlessTest::SavePicture(const std::string& name) {
  const char* dir = std::getenv("TEST_OUTPUT_DIR");
  std::string path = std::string(dir != nullptr ? dir : ".") + "/" + name + ".png";
  platform::WriteScreenPng(path);
  return path;
}

}  // namespace tessal::test
