// The built program as a process: SIGINT and SIGTERM end it cleanly with code 0, and without a
// display it says "Illegal function call" and why, and ends with code 1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tessal::reliability {
namespace {

using namespace std::chrono_literals;

// One change to the child's environment: set the variable, or remove it (no value).
struct EnvChange {
  const char* name;
  const char* value;
};

// The program started with a changed environment, its standard error kept in a file.
class Program {
 public:
  explicit Program(const std::vector<EnvChange>& env) {
    char path[] = "/tmp/tessal-stderr-XXXXXX";
    errorFd_ = mkstemp(path);
    if (errorFd_ < 0) throw std::runtime_error("mkstemp failed");
    unlink(path);
    pid_ = fork();
    if (pid_ == 0) {
      for (const EnvChange& change : env) {
        if (change.value != nullptr) {
          setenv(change.name, change.value, 1);
        } else {
          unsetenv(change.name);
        }
      }
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(errorFd_, 2);
      execl(TESSAL_BINARY, "tessal", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (errorFd_ >= 0) close(errorFd_);
  }

  // Whether the program sleeps in its key read's brief wait (clock_nanosleep), the only place it
  // sleeps: it is then at the adapter menu, polling for a key.
  bool WaitingForKeys() const {
    std::ifstream file("/proc/" + std::to_string(pid_) + "/syscall");
    long number = -1;
    file >> number;
    return number == SYS_clock_nanosleep || number == SYS_nanosleep;
  }

  bool AwaitKeyPolling(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      if (Exited(0ms)) return false;
      if (WaitingForKeys()) return true;
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }

  void Signal(int number) { kill(pid_, number); }

  // True once the program has ended, within the limit.
  bool Exited(std::chrono::milliseconds limit) {
    if (status_) return true;
    const auto until = std::chrono::steady_clock::now() + limit;
    do {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
        return true;
      }
      std::this_thread::sleep_for(2ms);
    } while (std::chrono::steady_clock::now() < until);
    return false;
  }

  // "exit N" or "signal N".
  std::string HowItEnded() const {
    if (!status_) return "still running";
    if (WIFEXITED(*status_)) return "exit " + std::to_string(WEXITSTATUS(*status_));
    if (WIFSIGNALED(*status_)) return "signal " + std::to_string(WTERMSIG(*status_));
    return "?";
  }

  std::string ErrorOutput() const {
    std::string text;
    char buffer[4096];
    for (off_t at = 0;;) {
      const ssize_t n = pread(errorFd_, buffer, sizeof buffer, at);
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
      at += n;
    }
    return text;
  }

 private:
  pid_t pid_ = -1;
  int errorFd_ = -1;
  std::optional<int> status_;
};

struct StopCase {
  const char* name;
  int signal;
};

void PrintTo(const StopCase& c, std::ostream* out) {
  *out << c.name;
}

class StopSignal : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignal, EndsTheProgramAtTheMenuWithCodeZero) {
  Program program(std::vector<EnvChange>{{"SDL_VIDEODRIVER", "dummy"}});
  ASSERT_TRUE(program.AwaitKeyPolling(20s)) << program.HowItEnded() << "\n"
                                            << program.ErrorOutput();
  const auto sent = std::chrono::steady_clock::now();
  program.Signal(GetParam().signal);
  ASSERT_TRUE(program.Exited(10s)) << "still running 10 s after " << GetParam().name;
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
  EXPECT_EQ(program.HowItEnded(), "exit 0");
  EXPECT_EQ(program.ErrorOutput(), "");
  std::printf("%s at the menu: %s after %.1f ms\n", GetParam().name, program.HowItEnded().c_str(),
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
  Program program(GetParam().env);
  ASSERT_TRUE(program.Exited(20s)) << "still running with no display";
  EXPECT_EQ(program.HowItEnded(), "exit 1");
  const std::string error = program.ErrorOutput();
  const std::string prefix = "Illegal function call: ";
  ASSERT_EQ(error.rfind(prefix, 0), 0u) << error;
  const std::string reason = error.substr(prefix.size());
  EXPECT_GT(reason.size(), 1u) << "no reason given";
  // One line: the error and its reason, nothing else (no sanitizer report either).
  EXPECT_EQ(reason.find('\n'), reason.size() - 1) << error;
  std::printf("%s: %s, \"%s\"\n", GetParam().name, program.HowItEnded().c_str(),
              error.substr(0, error.size() - 1).c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoDisplay,
    ::testing::Values(
        // A desktop session's runtime folder is there (without one, the Wayland library SDL
        // tries first complains about it on standard error before the program can).
        NoDisplayCase{"NothingNamed",
                      {{"DISPLAY", nullptr},
                       {"WAYLAND_DISPLAY", nullptr},
                       {"SDL_VIDEODRIVER", nullptr},
                       {"XDG_RUNTIME_DIR", "/tmp"}}},
        NoDisplayCase{
            "AnXDisplayThatIsNotThere",
            {{"DISPLAY", ":4711"}, {"WAYLAND_DISPLAY", nullptr}, {"SDL_VIDEODRIVER", "x11"}}},
        NoDisplayCase{"AVideoDriverThatDoesNotExist", {{"SDL_VIDEODRIVER", "no-such-driver"}}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tessal::reliability
