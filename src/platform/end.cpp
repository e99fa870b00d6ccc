// The end service: how the program stops, and the stop requests that reach it from outside.
#include "platform/end.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/backend.h"

namespace tessal::platform {
namespace {

volatile std::sig_atomic_t stopRequested = 0;
// A pipe the signal handler writes a byte into: the backend's wait watches its reading end.
int stopPipe[2] = {-1, -1};

extern "C" void OnStopSignal(int) {
  const int saved = errno;
  stopRequested = 1;
  if (stopPipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(stopPipe[1], &byte, 1);
  }
  errno = saved;
}

// The end noted, if any.
bool ended = false;
ProgramEnd end{EndReason::kEnded, 0};

void Stop(EndReason reason, int code) {
  if (ended) return;
  ended = true;
  end = ProgramEnd{reason, code};
  if (HasBackend()) ActiveBackend().Shutdown();
}

}  // namespace

void EndProgram() {
  Stop(EndReason::kEnded, 0);
}

void FailProgram(std::string_view error, std::string_view reason) {
  if (ended) return;
  std::string line{error};
  if (!reason.empty()) line.append(": ").append(reason);
  line.push_back('\n');
  std::fputs(line.c_str(), stderr);
  Stop(EndReason::kFailed, 1);
}

void EndKeysRanOut() {
  Stop(EndReason::kKeysRanOut, 0);
}

bool ProgramEnded() {
  return ended;
}

ProgramEnd HowProgramEnded() {
  return end;
}

void ClearProgramEnd() {
  ended = false;
  end = ProgramEnd{EndReason::kEnded, 0};
}

void InstallStopSignals() {
  if (stopPipe[0] < 0 && pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    stopPipe[0] = stopPipe[1] = -1;
  }
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool StopRequested() {
  return stopRequested != 0;
}

void ClearStopRequest() {
  stopRequested = 0;
  char bytes[64];
  if (stopPipe[0] >= 0) {
    while (read(stopPipe[0], bytes, sizeof bytes) > 0) {
    }
  }
}

int StopSignalDescriptor() {
  return stopPipe[0];
}

}  // namespace tessal::platform
