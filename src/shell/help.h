// The help of the port's F1 key: the whole rule, the pieces with their digits, the keys, clicks
// and marks, and the puzzle on the board, in pages over the picture.
#pragma once

#include <vector>

#include "shell/panel.h"

namespace tessal::shell {

// Who the help speaks to: a player at a keyboard and mouse, or on a touch screen (the page on
// a phone), where taps and the page's buttons stand for the keys.
enum class HelpDevice { kKeyboard, kTouch };
void SetHelpDevice(HelpDevice device);

// The help's lines, before they are framed in pages.
std::vector<PageLine> HelpText();

// The help panel (F1).
platform::Panel HelpPanel();
// Lets go of the help's pages kept from the last time it was shown.
void ResetHelp();

}  // namespace tessal::shell
