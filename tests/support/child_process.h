// A child process for the tests that run programs: started with a chosen environment, awaited with
// a time limit and never left behind.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tessal::test {

// One change to the environment the child inherits: set the variable, or remove it (no value).
struct EnvChange {
  std::string name;
  std::optional<std::string> value;
};

class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // A child still running is killed and reaped.
  ~ChildProcess();

  // Starts the program with the arguments (not counting its name). Its standard error goes to
  // a private file (see ErrorOutput), standard output and input to /dev/null. With passFd >= 0
  // that descriptor is handed to the child as descriptor 3. The child dies with this process.
  // Throws std::runtime_error when the program cannot be started.
  void Start(const std::string& program, const std::vector<std::string>& args,
             const std::vector<EnvChange>& env = {}, int passFd = -1);

  pid_t Pid() const { return pid_; }
  bool Running();

  // The exit status once the child ended within the limit (128 + signal if a signal ended it);
  // nothing if it was still running, in which case it is killed.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit);

  // Sends SIGTERM, waits up to the limit, then kills. Does nothing if the child is gone.
  void Stop(std::chrono::milliseconds grace);

  // What the child wrote to standard error so far.
  std::string ErrorOutput() const;

  // User plus system CPU time the child has used, in clock ticks (from /proc/<pid>/stat).
  std::optional<long long> CpuTicks() const;

 private:
  bool Reap(int options);

  pid_t pid_ = -1;
  std::optional<int> status_;
  int errorFd_ = -1;
};

}  // namespace tessal::test
