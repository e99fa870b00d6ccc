// The end service: how the program stops, and the stop requests that reach it from outside.
#include "platform/end.h"

#include <signal.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "platform/backend.h"

namespace tessal::platform {
namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void OnStopSignal(int) {
  stopRequested = 1;
}

[[noreturn]] void Stop(EndReason reason, int code) {
  if (HasBackend()) ActiveBackend().Shutdown();
  throw ProgramEnd{reason, code};
}

}  // namespace

void EndProgram() {
  Stop(EndReason::kEnded, 0);
}

void FailProgram(std::string_view error, std::string_view reason) {
  std::string line{error};
  if (!reason.empty()) line.append(": ").append(reason);
  line.push_back('\n');
  std::fputs(line.c_str(), stderr);
  Stop(EndReason::kFailed, 1);
}

void EndKeysRanOut() {
  Stop(EndReason::kKeysRanOut, 0);
}

void InstallStopSignals() {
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
}

}  // namespace tessal::platform
