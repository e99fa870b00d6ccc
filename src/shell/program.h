// The program: start-up, the adapter menu and the endless main loop.
#pragma once

#include "platform/end.h"
#include "record/tracker.h"

namespace tessal::shell {

// Runs the whole program on the installed backend, from the state of a fresh start, until it
// ends; returns how it ended. Random numbers come from the chance service as configured. With a
// puzzle number (model/puzzle_number.h) the first puzzle is that puzzle (play::ChooseNextPuzzle).
// With a tracker, the record watches the game (shell/recording.h).
platform::ProgramEnd RunProgram(int firstPuzzle = 0, record::Tracker* tracker = nullptr);

// The start-up steps up to the menu, the adapter key loop, and the main loop, until the program
// ends (platform/end.h).
void StartProgram();

}  // namespace tessal::shell
