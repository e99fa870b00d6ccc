// The program: start-up, the adapter menu and the endless main loop.
#include "shell/program.h"

#include <string>
#include <vector>

#include "display/board_view.h"
#include "display/profile.h"
#include "model/board.h"
#include "model/generator.h"
#include "platform/chance.h"
#include "platform/keyboard.h"
#include "platform/port_input.h"
#include "platform/screen.h"
#include "play/clicks.h"
#include "play/puzzle.h"
#include "shell/help.h"
#include "shell/hint.h"
#include "shell/marks.h"
#include "shell/menu.h"
#include "shell/recording.h"

namespace tessal::shell {
namespace {

// Waits for a menu key of the display profiles (1, 2 or 3), which sets the adapter class; Esc
// ends the program; other keys are dropped.
void ChooseAdapter() {
  const std::string esc(1, platform::kEsc);
  for (;;) {
    const std::string key = platform::ReadKey();
    if (platform::ProgramEnded() || display::ChooseAdapterClass(key)) return;
    if (key == esc) {
      platform::EndProgram();
      return;
    }
  }
}

// What a click means where the program waits: on the menu until the adapter class is chosen,
// then at the puzzle driver's stage.
std::vector<std::string> KeysOfClickNow(int x, int y) {
  if (display::AdapterClass == 0) return MenuKeysOfClick(x, y);
  return play::KeysOfClick(play::WaitingStage(), play::GuessOf(play::SelectedPiece).file, x, y);
}

void ResetProgramState() {
  platform::ClearProgramEnd();
  platform::ResetScreen();
  platform::ResetKeyboard();
  model::ResetBoardModel();
  model::ReleaseForbiddenGap();
  display::ResetDisplayState();
  play::ResetPlayState();
  ResetHints();
  ResetMarks();
}

// The port's input: clicks and taps as keys, F1 the help screen, F2 the next hint, F3 and right
// clicks the player's marks, drawn over the picture.
void SetUpPortInput() {
  platform::SetClickMeaning(KeysOfClickNow);
  platform::SetRightClickMeaning(MarkAt);
  platform::SetPortKey(platform::extended::kF1, HelpPanel);
  platform::SetPortKey(platform::extended::kF2, WatchedHintPanel);
  platform::SetPortKey(platform::extended::kF3, MarkPanel);
}

}  // namespace

void StartProgram() {
  // The start-up order, with its two seedings and two clears, is kept as the DOS program had it.
  model::BuildSquareCodes();
  platform::SeedFromClock();
  platform::ClearScreen();
  model::ClearAttackCounts();
  platform::SeedFromClock();
  platform::SetScreenMode(platform::kFourColourMode);
  if (platform::ProgramEnded()) return;
  platform::SetTextSize(40, 25);
  if (platform::ProgramEnded()) return;
  platform::ClearScreen();
  PrintMenu();
  ChooseAdapter();
  while (!platform::ProgramEnded()) {
    platform::ClearScreen();
    display::SetUpBoard();
    if (platform::ProgramEnded()) return;
    play::PlayPuzzle();
  }
}

platform::ProgramEnd RunProgram(int firstPuzzle, record::Tracker* tracker) {
  ResetProgramState();
  play::ChooseNextPuzzle(firstPuzzle);
  SetUpPortInput();
  WatchForRecord(tracker);
  StartProgram();
  StopWatchingForRecord();
  return platform::HowProgramEnded();
}

}  // namespace tessal::shell
