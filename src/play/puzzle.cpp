// The puzzle driver: one puzzle from its generation to the correct guess.
#include "play/puzzle.h"

#include "platform/end.h"
#include "platform/keyboard.h"

namespace tessal::play {

std::int16_t SelectedPiece = 0;

// Placeholder until the driver lands: waits for Esc.
void PlayPuzzle() {
  for (;;) {
    if (platform::ReadKey() == std::string(1, platform::kEsc)) platform::EndProgram();
  }
}

void RevealPosition() {}

void ResetPlayState() {
  SelectedPiece = 0;
}

}  // namespace tessal::play
