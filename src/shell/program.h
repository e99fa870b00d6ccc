// The program: start-up, the adapter menu and the endless main loop.
#pragma once

#include "platform/end.h"

namespace tessal::shell {

// Runs the whole program on the installed backend, from the state of a fresh start, until it
// ends; returns how it ended. Random numbers come from the chance service as configured. With a
// puzzle number (model/puzzle_number.h) the first puzzle is that puzzle (play::ChooseNextPuzzle).
platform::ProgramEnd RunProgram(int firstPuzzle = 0);

// The start-up steps up to the menu, the adapter key loop, and the main loop. Never return.
[[noreturn]] void StartProgram();

}  // namespace tessal::shell
