// The port's own input among the keys: clicks and taps, which become the keys they stand for,
// and the port keys (F1 help and the like), which show a text panel and never reach the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/frame.h"
#include "platform/overlay.h"

namespace tessal::platform {

// What a click at picture pixel (x, y) stands for: the keys the player would have typed there,
// asked at the moment the program reads the click. Without one, clicks are dropped.
using ClickMeaning = std::vector<std::string> (*)(int x, int y);
void SetClickMeaning(ClickMeaning meaning);

// What a right click or long press at picture pixel (x, y) does: the port's marking. Without
// one, right clicks are dropped.
using RightClickMeaning = void (*)(int x, int y);
void SetRightClickMeaning(RightClickMeaning meaning);

// The panel a port key shows (overlay.h), asked at the moment the key is read.
using PanelMaker = Panel (*)();
// Makes the key without a character code `code` (extended::kF1, ...) a port key: read, it shows
// its panel instead of reaching the program, also in place of another panel; nullptr gives the
// key back to the program.
void SetPortKey(char code, PanelMaker panel);

// Takes entries from the front of the queue until one is a key for the program, and returns it;
// none when the queue runs empty first. On the way: a port key shows its panel; while a panel is
// shown, every other key or click goes to it (turning its pages, closing it) and is dropped; a
// click is replaced by its keys; a right click does what it means and is dropped.
std::optional<std::string> TakeProgramKey(KeyQueue& waiting);

// No click meanings, no port keys, no panel shown (program start).
void ResetPortInput();

}  // namespace tessal::platform
