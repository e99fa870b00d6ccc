// A child process for the tests that run programs: started with a chosen environment, awaited with
// a time limit and never left behind.
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// Runs one program per object: Start builds the argument and environment arrays and forks, and
// BecomeProgram sets up descriptors and signals in the child before the exec. Running,
// WaitForExit, Stop and the destructor all collect the child through Reap, which records the
// result in status_; once that is set, the pid is neither signalled nor waited for again. Standard
// error goes to an unlinked temporary file held by errorFd_, so it can be read during the run and
// after it.
extern char** environ;

namespace tessal::test {
namespace {

std::vector<std::string> ChangedEnvironment(const std::vector<EnvChange>& changes) {
  std::vector<std::string> result;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const auto& change : changes) replaced = replaced || change.name == name;
    if (!replaced) result.push_back(entry);
  }
  for (const auto& change : changes) {
    if (change.value) result.push_back(change.name + "=" + *change.value);
  }
  return result;
}

// The pointers lead into the strings of texts, which must stay alive and unchanged until the exec;
// the null at the end closes the list for execve.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void BecomeProgram(const char* program, char* const* argv, char* const* envp,
                                int errorFd, int passFd, pid_t parent) {
  // The death signal is requested before the parent is checked: had the parent died between the
  // fork and this call, no signal would come, and the changed getppid value ends the child
  // instead.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);
  const int devNull = open("/dev/null", O_RDWR);
  if (devNull < 0) _exit(127);
  dup2(devNull, 0);
  dup2(devNull, 1);
  dup2(errorFd, 2);
  if (passFd >= 0) {
    if (passFd == 3) {
      // dup2(3, 3) would do nothing and leave a close-on-exec flag in place, so the flag is
      // cleared by hand; in the other branch the copy starts without it.
      fcntl(3, F_SETFD, 0);
    } else {
      dup2(passFd, 3);
    }
  }
  close_range(passFd >= 0 ? 4 : 3, ~0U, 0);
  // The child starts as from a terminal, whatever this process ignores (a test run in the
  // background ignores SIGINT).
  for (int stop : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) signal(stop, SIG_DFL);
  // execve returns only when it fails; the parent then sees exit status 127, not an exception from
  // Start.
  execve(program, argv, envp);
  _exit(127);
}

}  // namespace

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    Reap(0);
  }
  if (errorFd_ >= 0) close(errorFd_);
}

void ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<EnvChange>& env, int passFd) {
  if (pid_ > 0) throw std::runtime_error("child already started");
  char errorPath[] = "/tmp/tessal-e2e-stderr-XXXXXX";
  errorFd_ = mkostemp(errorPath, O_CLOEXEC);
  if (errorFd_ < 0) throw std::runtime_error(std::string("mkstemp: ") + std::strerror(errno));
  unlink(errorPath);

  // All strings and arrays are built before the fork, since allocating memory in the child is not
  // async-signal-safe.
  std::vector<std::string> argTexts{program};
  argTexts.insert(argTexts.end(), args.begin(), args.end());
  std::vector<std::string> envTexts = ChangedEnvironment(env);
  std::vector<char*> argv = Pointers(argTexts);
  std::vector<char*> envp = Pointers(envTexts);

  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (pid == 0) BecomeProgram(program.c_str(), argv.data(), envp.data(), errorFd_, passFd, parent);
  pid_ = pid;
}

bool ChildProcess::Reap(int options) {
  int status = 0;
  pid_t r;
  do {
    r = waitpid(pid_, &status, options);
  } while (r < 0 && errno == EINTR);
  if (r != pid_) return false;
  // An exit with 3 gives 3; an end by SIGKILL (9) gives 128 + 9 = 137.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

bool ChildProcess::Running() {
  if (pid_ <= 0 || status_) return false;
  return !Reap(WNOHANG);
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (Running()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid_, SIGKILL);
      Reap(0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status_;
}

void ChildProcess::Stop(std::chrono::milliseconds grace) {
  if (!Running()) return;
  kill(pid_, SIGTERM);
  WaitForExit(grace);
}

std::string ChildProcess::ErrorOutput() const {
  if (errorFd_ < 0) return {};
  std::string text;
  char buffer[4096];
  off_t offset = 0;
  for (;;) {
    // pread leaves the file offset alone: the child shares it through the fork, so a plain read
    // would move the place where the child writes next.
    const ssize_t n = pread(errorFd_, buffer, sizeof buffer, offset);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    offset += n;
  }
  return text;
}

std::optional<long long> ChildProcess::CpuTicks() const {
  if (pid_ <= 0) return std::nullopt;
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  // The command name in parentheses may hold spaces; the fields after it are plain numbers.
  const auto close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 2));
  // Fields from the third on: state, ppid, pgrp, session, tty, tpgid, flags, minflt, cminflt,
  // majflt, cmajflt, utime, stime.
  std::string skip;
  // Skips the eleven fields 3 to 13, so that the next two read are fields 14 and 15, utime and
  // stime.
  for (int i = 3; i <= 13; ++i) fields >> skip;
  long long utime = 0;
  long long stime = 0;
  if (!(fields >> utime >> stime)) return std::nullopt;
  return utime + stime;
}

}  // namespace tessal::test
