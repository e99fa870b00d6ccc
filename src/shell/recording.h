// The record's watch over the game: the driver's events, the hints shown and the program's end go
// to a tracker, each with the clock's time of that moment; after a right verdict the title adds
// that puzzle's time and hints. Nothing of it reaches the game.
#pragma once

#include <string>
#include <vector>

#include "platform/overlay.h"
#include "record/tracker.h"

namespace tessal::shell {

// Starts watching for `tracker`; nullptr watches nothing.
void WatchForRecord(record::Tracker* tracker);

// The F2 panel (HintPanel), noted as a hint shown when it gave one.
platform::Panel WatchedHintPanel();

// The program is ending: the puzzle on the board, if open, was left. Stops watching.
void StopWatchingForRecord();

}  // namespace tessal::shell
