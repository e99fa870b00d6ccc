// The end service: how the program stops, and the stop requests that reach it from outside.
#pragma once

#include <string_view>

namespace tessal::platform {

enum class EndReason {
  kEnded,       // EndProgram: Esc, a closed window or a stop signal; exit code 0
  kKeysRanOut,  // a headless key script was used up; exit code 0
  kFailed,      // a service could not do its job ("Illegal function call"); exit code 1
};

// Thrown by EndProgram and caught by the program's entry, so that the whole program can run
// inside a test and be seen to end. Nothing in the program catches it on the way.
struct ProgramEnd {
  EndReason reason;
  int exitCode;
};

// Never returns: the backend shuts down and the program ends with exit code 0.
[[noreturn]] void EndProgram();
// Never returns: the backend shuts down and the program ends with exit code 1 after printing
// the error text and the reason on stderr.
[[noreturn]] void FailProgram(std::string_view error, std::string_view reason);
// Never returns: the headless key script is used up.
[[noreturn]] void EndKeysRanOut();

// SIGINT and SIGTERM ask the program to stop; it ends at its next key read.
void InstallStopSignals();
bool StopRequested();
void ClearStopRequest();
// A descriptor that becomes readable when a stop signal arrives, so that a backend blocked
// waiting for input wakes up; -1 before InstallStopSignals.
int StopSignalDescriptor();

}  // namespace tessal::platform
