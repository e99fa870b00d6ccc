// The program: start-up, the adapter menu and the endless main loop.
#include "shell/program.h"

#include <string>

#include "display/board_view.h"
#include "display/profile.h"
#include "model/board.h"
#include "model/generator.h"
#include "platform/chance.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "play/puzzle.h"
#include "shell/menu.h"

namespace tessal::shell {
namespace {

// Waits for a menu key of the display profiles (1, 2 or 3), which sets the adapter class; Esc
// ends the program; other keys are dropped.
void ChooseAdapter() {
  const std::string esc(1, platform::kEsc);
  for (;;) {
    const std::string key = platform::ReadKey();
    if (display::ChooseAdapterClass(key)) return;
    if (key == esc) platform::EndProgram();
  }
}

void ResetProgramState() {
  platform::ResetScreen();
  platform::ResetKeyboard();
  model::ResetBoardModel();
  model::ReleaseForbiddenGap();
  display::ResetDisplayState();
  play::ResetPlayState();
}

}  // namespace

void StartProgram() {
  // The start-up order, with its two seedings and two clears, is kept as the DOS program had it.
  model::BuildSquareCodes();
  platform::SeedFromClock();
  platform::ClearScreen();
  model::ClearAttackCounts();
  platform::SeedFromClock();
  platform::SetScreenMode(1);
  platform::SetTextSize(40, 25);
  platform::ClearScreen();
  PrintMenu();
  ChooseAdapter();
  for (;;) {
    platform::ClearScreen();
    display::SetUpBoard();
    play::PlayPuzzle();
  }
}

platform::ProgramEnd RunProgram(int firstPuzzle) {
  ResetProgramState();
  play::ChooseNextPuzzle(firstPuzzle);
  try {
    StartProgram();
  } catch (const platform::ProgramEnd& end) {
    return end;
  }
}

}  // namespace tessal::shell
