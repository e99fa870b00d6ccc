// The built program as a process: SIGINT and SIGTERM end it cleanly with code 0, and without a
// display it says "Illegal function call" and why, and ends with code 1.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"

namespace tessal::reliability {
namespace {

using namespace std::chrono_literals;

using test::ChildProcess;
using test::EnvChange;

// Whether the program sleeps in its key read's brief wait (clock_nanosleep), the only place it
// sleeps: it is then at the adapter menu, polling for a key.
bool WaitingForKeys(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  file >> number;
  return number == SYS_clock_nanosleep || number == SYS_nanosleep;
}

bool AwaitKeyPolling(ChildProcess& program, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (!program.Running()) return false;
    if (WaitingForKeys(program.Pid())) return true;
    std::this_thread::sleep_for(5ms);
  }
  return false;
}

// "exit N" (128 + N for a signal), or "still running".
std::string HowItEnded(std::optional<int> status) {
  return status ? "exit " + std::to_string(*status) : "still running";
}

// The built program, started with a changed environment.
void Start(ChildProcess& program, const std::vector<EnvChange>& env) {
  program.Start(TESSAL_BINARY, {}, env);
}

struct StopCase {
  const char* name;
  int signal;
};

void PrintTo(const StopCase& c, std::ostream* out) {
  *out << c.name;
}

class StopSignal : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignal, EndsTheProgramAtTheMenuWithCodeZero) {
  ChildProcess program;
  Start(program, {{"SDL_VIDEODRIVER", "dummy"}});
  ASSERT_TRUE(AwaitKeyPolling(program, 20s)) << program.ErrorOutput();
  const auto sent = std::chrono::steady_clock::now();
  kill(program.Pid(), GetParam().signal);
  const std::optional<int> status = program.WaitForExit(10s);
  ASSERT_TRUE(status) << "still running 10 s after " << GetParam().name;
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
  EXPECT_EQ(HowItEnded(status), "exit 0");
  EXPECT_EQ(program.ErrorOutput(), "");
  std::printf("%s at the menu: %s after %.1f ms\n", GetParam().name, HowItEnded(status).c_str(),
              ms);
}

INSTANTIATE_TEST_SUITE_P(BothSignals, StopSignal,
                         ::testing::Values(StopCase{"SIGINT", SIGINT},
                                           StopCase{"SIGTERM", SIGTERM}),
                         [](const auto& param) { return std::string(param.param.name); });

struct NoDisplayCase {
  const char* name;
  std::vector<EnvChange> env;
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) {
  *out << c.name;
}

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, SaysIllegalFunctionCallAndWhyAndEndsWithCodeOne) {
  ChildProcess program;
  Start(program, GetParam().env);
  const std::optional<int> status = program.WaitForExit(20s);
  ASSERT_TRUE(status) << "still running with no display";
  EXPECT_EQ(HowItEnded(status), "exit 1");
  const std::string error = program.ErrorOutput();
  const std::string prefix = "Illegal function call: ";
  ASSERT_EQ(error.rfind(prefix, 0), 0u) << error;
  const std::string reason = error.substr(prefix.size());
  EXPECT_GT(reason.size(), 1u) << "no reason given";
  // One line: the error and its reason, nothing else (no sanitizer report either).
  EXPECT_EQ(reason.find('\n'), reason.size() - 1) << error;
  std::printf("%s: %s, \"%s\"\n", GetParam().name, HowItEnded(status).c_str(),
              error.substr(0, error.size() - 1).c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoDisplay,
    ::testing::Values(
        // No runtime folder either, as on a text console or over ssh: the Wayland library must
        // not be tried, or it complains about that on standard error before the program can.
        NoDisplayCase{"NothingNamed",
                      {{"DISPLAY", std::nullopt},
                       {"WAYLAND_DISPLAY", std::nullopt},
                       {"SDL_VIDEODRIVER", std::nullopt},
                       {"XDG_RUNTIME_DIR", std::nullopt}}},
        NoDisplayCase{"AnXDisplayThatIsNotThere",
                      {{"DISPLAY", ":4711"},
                       {"WAYLAND_DISPLAY", std::nullopt},
                       {"SDL_VIDEODRIVER", std::nullopt},
                       {"XDG_RUNTIME_DIR", std::nullopt}}},
        NoDisplayCase{"AVideoDriverThatDoesNotExist", {{"SDL_VIDEODRIVER", "no-such-driver"}}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tessal::reliability
