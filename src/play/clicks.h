// Clicks and taps on the board view as the keys a player would have typed: a pure function of
// the key stage and the picture pixel, beside the key stages themselves.
#pragma once

#include <string>
#include <vector>

#include "play/stages.h"

namespace tessal::play {

// The keys a left click or tap at picture pixel (x, y) stands for at the stage; fileTyped is the
// file entry just made (1..8), which the rank stage needs. No keys where the click means nothing.
//   piece stage: inside panel cell k, the digit k;
//   file stage: on square (x, y), its file letter and then its rank digit, placing the piece;
//   rank stage: on a square of the file just typed, its rank digit;
//   verdict: anywhere, a key that dismisses it.
std::vector<std::string> KeysOfClick(Stage stage, int fileTyped, int x, int y);

}  // namespace tessal::play
