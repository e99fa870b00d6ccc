// The end service: how the program stops, and the stop requests that reach it from outside.
#pragma once

#include <string_view>

namespace tessal::platform {

enum class EndReason {
  kEnded,       // EndProgram: Esc, a closed window or a stop signal; exit code 0
  kKeysRanOut,  // a headless key script was used up; exit code 0
  kFailed,      // a service could not do its job ("Illegal function call"); exit code 1
};

// How the program ended, as its entry returns it, so that the whole program can run inside a
// test and be seen to end.
struct ProgramEnd {
  EndReason reason;
  int exitCode;
};

// The program ends by returning: each of these shuts the backend down and notes the end (the
// first one noted counts), after which ReadKey gives no more keys and every loop that reads keys
// returns at once when it sees ProgramEnded(), down to the program's entry. The caller of one of
// these returns without drawing anything more.
//
// Ends with exit code 0 (Esc, a closed window or a stop signal).
void EndProgram();
// Ends with exit code 1 after printing the error text and the reason on stderr.
void FailProgram(std::string_view error, std::string_view reason);
// Ends because the headless key script is used up.
void EndKeysRanOut();
// Whether an end was noted since the last ClearProgramEnd, and which.
bool ProgramEnded();
ProgramEnd HowProgramEnded();
// Forgets the end noted (a new start of the program).
void ClearProgramEnd();

// SIGINT and SIGTERM ask the program to stop; it ends at its next key read.
void InstallStopSignals();
bool StopRequested();
void ClearStopRequest();
// A descriptor that becomes readable when a stop signal arrives, so that a backend blocked
// waiting for input wakes up; -1 before InstallStopSignals.
int StopSignalDescriptor();

}  // namespace tessal::platform
