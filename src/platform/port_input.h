// The port's own input among the keys: clicks and taps, which become the keys they stand for,
// and the port keys (F1 help and the like), which show a text panel and never reach the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/frame.h"

namespace tessal::platform {

// What a click at picture pixel (x, y) stands for: the keys the player would have typed there,
// asked at the moment the program reads the click. Without one, clicks are dropped.
using ClickMeaning = std::vector<std::string> (*)(int x, int y);
void SetClickMeaning(ClickMeaning meaning);

// The text panel a port key shows: code page 437 lines (ShowTextPanel), asked at the moment the
// key is read.
using PanelText = std::vector<std::string> (*)();
// Makes the key without a character code `code` (extended::kF1, ...) a port key: read, it shows
// its panel instead of reaching the program; nullptr gives the key back to the program.
void SetPortKey(char code, PanelText panel);

// Takes entries from the front of the queue until one is a key for the program, and returns it;
// none when the queue runs empty first. On the way: while a panel is shown, the first key or
// click closes it and is dropped; a port key shows its panel; a click is replaced by its keys.
std::optional<std::string> TakeProgramKey(KeyQueue& waiting);

// No click meaning, no port keys, no panel shown (program start).
void ResetPortInput();

}  // namespace tessal::platform
