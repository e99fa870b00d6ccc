// The port's text panel: lines of 40-column text in the game's own 8x8 font, shown over the
// picture when it is presented and never drawn into the game's framebuffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/frame.h"

namespace tessal::platform {

// Shows the lines (code page 437, up to 40 characters each; ScreenText makes them from UTF-8)
// over the picture in the text colour on black, as a block in the middle of the screen's text
// rows and columns. Replaces any panel shown before.
void ShowTextPanel(std::vector<std::string> lines);
void HideTextPanel();
bool TextPanelShown();
// The lines of the panel shown (code page 437); none while no panel is shown.
const std::vector<std::string>& TextPanelLines();

// The picture as the player sees it: the framebuffer, with the panel over it while one is shown.
const Pixels& ShownPixels();
// Grows with every change to what the player sees: the picture, its palette or the panel.
std::uint64_t ShownVersion();

}  // namespace tessal::platform
