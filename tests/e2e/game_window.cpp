// The fixture of the window tests: a private X server, the game started on it, and its window.
#include "e2e/game_window.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>

#include "e2e/expected.h"

namespace tessal::e2e {

// An inherited Wayland display or SDL driver choice could put the game's window somewhere other
// than the private X server, where the tests would wait for it in vain.
std::vector<test::EnvChange> GameEnvironment(const std::string& display) {
  return {
      {"DISPLAY", display}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}};
}

namespace {

// Runs as a signal handler, possibly in the middle of an allocation or a locked stream, so it
// keeps to write and _exit, which are allowed there.
extern "C" void OnStuck(int) {
  constexpr char kMessage[] = "the window test is stuck; ending it\n";
  const ssize_t written = write(2, kMessage, sizeof kMessage - 1);
  static_cast<void>(written);
  _exit(1);
}

}  // namespace

void GameWindowTest::SetUp() {
  // The handler goes in before the alarm is set, since SIGALRM would otherwise end the process
  // without the message. The alarm in turn precedes the server start, so that a hang there is
  // caught too.
  signal(SIGALRM, OnStuck);
  alarm(kTestLimitSeconds);
  server.Start();
}

void GameWindowTest::TearDown() {
  alarm(0);
}

// A failed ASSERT leaves only this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE before
// they use the window.
void GameWindowTest::StartGame(const std::vector<std::string>& args) {
  game.Start(TESSAL_GAME_PATH, args, GameEnvironment(server.Name()));
  window = XWindow::WaitFor(server.Connection(), game.Pid(), kWindowTitle, kWindowLimit);
  ASSERT_TRUE(window.has_value()) << "no window titled \"" << kWindowTitle << "\" appeared; "
                                  << "the game wrote: " << game.ErrorOutput();
  // Has to come before the first Shows, which already reads the window in its pixel shape.
  if (std::find(args.begin(), args.end(), "--no-aspect") != args.end()) window->UseSquarePixels();
  ASSERT_TRUE(Shows(MenuPicture(), "menu"));
  // The window that shows the menu is the one for good.
  window->Focus();
}

// Needs a window from StartGame. An empty result means it could not be read; a picture without a
// match is compared with the wanted one.
bool GameWindowTest::Shows(const Picture& wanted, const std::string& name) {
  bool matched = false;
  const std::optional<Picture> shown = window->WaitForPicture(wanted, kPictureLimit, matched);
  if (!shown) {
    ADD_FAILURE() << "the window could not be read while waiting for the " << name;
  } else if (!matched) {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ADD_FAILURE() << "the window does not show the " << name << ": "
                  << DescribeDifference(*shown, wanted)
                  << "\n  shown: " << SavePicture(*shown, test + "-" + name + "-shown")
                  << "\n  wanted: " << SavePicture(wanted, test + "-" + name + "-wanted");
  }
  return matched;
}

void GameWindowTest::ExpectExitCodeZero() {
  const std::optional<int> status = game.WaitForExit(kExitLimit);
  if (!status) {
    ADD_FAILURE() << "the game did not end in time and was killed";
    return;
  }
  EXPECT_EQ(*status, 0) << "the game wrote: " << game.ErrorOutput();
}

}  // namespace tessal::e2e
